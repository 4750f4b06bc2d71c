// The reader of the page's declarations: comments dropped, then interfaces found by their
// keyword and cut into members at the ";" that lie outside any bracket.
#include "page_declarations.hpp"

#include <algorithm>
#include <regex>

namespace clarova::app::testing {

namespace {

using Failure = std::unexpected<std::string>;

// Turns TypeScript text into lists of interfaces and commands by scanning characters and matching
// a few regular expressions. read_interfaces drops the comments, finds each interface head,
// matches its braces and hands the body to read_members. Member types stay as text, which
// read_commands later cuts up again with object_body and the same read_members. Failures travel
// back as messages, the two public readers adding the interface or command name, and the first one
// ends the read.
std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The end of the string literal opening at `at` (the index of its closing quote), or npos
// when it is not closed on its line.
std::size_t literal_end(std::string_view text, std::size_t at) {
  const char quote = text[at];
  for (std::size_t i = at + 1; i < text.size(); ++i) {
    // Steps over the escaped character: in 'a\'b' the backslash at index 2 skips the quote at 3,
    // and the literal ends at 5.
    if (text[i] == '\\') ++i;
    else if (text[i] == quote) return i;
    else if (text[i] == '\n') break;
  }
  return std::string_view::npos;
}

// The text with every comment replaced by a space; string literals kept whole.
std::expected<std::string, std::string> without_comments(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    // Literals are tested before comment marks, so the slashes in 'a//b' are copied as text.
    // Comments are skipped whole below, so an apostrophe inside one never opens a literal.
    if (c == '\'' || c == '"') {
      const std::size_t end = literal_end(text, i);
      if (end == std::string_view::npos)
        return Failure("unclosed string literal at: " + std::string(text.substr(i, 40)));
      out.append(text.substr(i, end + 1 - i));
      i = end + 1;
    } else if (text.substr(i, 2) == "//") {
      // The line break itself is left for the next turn. Without one, find gives npos and the
      // minimum brings i to the end of the text.
      i = std::min(text.find('\n', i), text.size());
      out += ' ';
    } else if (text.substr(i, 2) == "/*") {
      const std::size_t end = text.find("*/", i + 2);
      if (end == std::string_view::npos) return Failure("unclosed comment");
      i = end + 2;
      out += ' ';
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

bool opens(char c) { return c == '{' || c == '[' || c == '(' || c == '<'; }
bool closes(char c) { return c == '}' || c == ']' || c == ')' || c == '>'; }

// The pieces of `text` between the `separator`s that lie outside brackets and literals,
// trimmed; an empty last piece (after a final separator) is left out.
std::expected<std::vector<std::string>, std::string> split_outside_brackets(std::string_view text, char separator) {
  std::vector<std::string> pieces;
  // One depth counts the four kinds of bracket together. A separator cuts only at depth 0, so "a:
  // { x: T; y: U }; b: V" gives two pieces at ";".
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      i = literal_end(text, i);
      if (i == std::string_view::npos) return Failure("unclosed string literal in: " + std::string(text));
    } else if (c == '=' && i + 1 < text.size() && text[i + 1] == '>') {
      // Counted as a closing bracket, the ">" of "(x: string) => void" would take the depth to -1
      // and fail as unbalanced.
      ++i;  // an arrow, not a bracket
    } else if (opens(c)) {
      ++depth;
    } else if (closes(c)) {
      if (--depth < 0) return Failure("unbalanced brackets in: " + std::string(text));
    } else if (c == separator && depth == 0) {
      // Empty pieces are kept here: "a;;b" gives three, which lets read_members refuse the middle
      // one.
      pieces.push_back(trimmed(text.substr(start, i - start)));
      start = i + 1;
    }
  }
  if (depth != 0) return Failure("unbalanced brackets in: " + std::string(text));
  if (std::string last = trimmed(text.substr(start)); !last.empty()) pieces.push_back(std::move(last));
  return pieces;
}

// The members of an interface or object type body: each piece `name: type`, `name?: type`
// or the index signature. `each_ends` requires the ";" after the last member too.
std::expected<std::pair<std::vector<PageMember>, bool>, std::string> read_members(std::string_view body,
                                                                                  bool each_ends) {
  // Checked before the split, which gives the same pieces with or without a final ";". An empty
  // body passes and has no members.
  if (each_ends && !trimmed(body).empty() && trimmed(body).back() != ';')
    return Failure("a member does not end with \";\" in: " + trimmed(body));
  auto pieces = split_outside_brackets(body, ';');
  if (!pieces) return Failure(pieces.error());
  // A quoted name may hold ":" or "|", as in 'plugin:dialog|open'. Only "?" and spaces may stand
  // between name and colon, so "get(): string" does not match. The type uses [\s\S] because it can
  // span lines, which "." would not cross.
  static const std::regex kMember(R"(^([A-Za-z_$][\w$]*|'[^']*'|"[^"]*")(\?)?\s*:\s*([\s\S]+)$)");
  static const std::regex kIndexSignature(R"(^\[\s*\w+\s*:\s*string\s*\]\s*:\s*unknown$)");
  std::vector<PageMember> members;
  bool partial = false;
  for (const std::string& piece : *pieces) {
    if (piece.empty()) return Failure("an empty member (\";;\") in: " + trimmed(body));
    // Any other index signature falls through to kMember, which cannot start with "[", and is
    // refused as unreadable.
    if (std::regex_match(piece, kIndexSignature)) {
      partial = true;
      continue;
    }
    std::smatch match;
    if (!std::regex_match(piece, match, kMember)) return Failure("unreadable member: " + piece);
    PageMember member;
    member.name = match[1].str();
    // The quotes are dropped so that names compare equal however they were written.
    if (member.name.front() == '\'' || member.name.front() == '"')
      member.name = member.name.substr(1, member.name.size() - 2);
    member.optional = match[2].matched;
    member.type = trimmed(match[3].str());
    auto alternatives = split_outside_brackets(member.type, '|');
    if (!alternatives) return Failure(alternatives.error());
    // Only top-level alternatives count: "string | null" is nullable, "Record<string, X | null>"
    // is not.
    for (const std::string& alternative : *alternatives) member.nullable = member.nullable || alternative == "null";
    members.push_back(std::move(member));
  }
  return std::pair{std::move(members), partial};
}

// The text inside the outer braces of `type`, which must be an object type `{ ... }`.
std::expected<std::string, std::string> object_body(std::string_view type) {
  const std::string text = trimmed(type);
  // Only the two ends are looked at. "{ a: X } | { b: Y }" passes, but its body then closes a
  // bracket it never opened, and split_outside_brackets refuses it.
  if (text.size() < 2 || text.front() != '{' || text.back() != '}') return Failure("not an object type: " + text);
  return text.substr(1, text.size() - 2);
}

}  // namespace

std::expected<std::vector<PageInterface>, std::string> read_interfaces(std::string_view source) {
  auto text = without_comments(source);
  if (!text) return Failure(text.error());
  // The optional second group takes whatever stands between name and brace, such as "<T>" or
  // "extends B". Without it such a head would not match and the interface would be passed over
  // silently instead of refused.
  static const std::regex kHead(R"(export\s+interface\s+(\w+)\s*([^\s{][^{]*)?\{)");
  std::vector<PageInterface> interfaces;
  auto from = text->cbegin();
  std::smatch head;
  while (std::regex_search(from, text->cend(), head, kHead)) {
    if (head[2].matched) return Failure("interface " + head[1].str() + ": neither type parameters nor extends");
    // The matching brace, counting braces outside literals.
    const std::size_t open = static_cast<std::size_t>(head[0].second - text->cbegin()) - 1;
    // Equal to open means no matching brace was found, since a real one lies further on.
    std::size_t close = open;
    int depth = 0;
    for (std::size_t i = open; i < text->size(); ++i) {
      const char c = (*text)[i];
      if (c == '\'' || c == '"') {
        i = literal_end(*text, i);  // closed: without_comments checked every literal
        if (i == std::string_view::npos) break;
      } else if (c == '{') {
        ++depth;
      } else if (c == '}' && --depth == 0) {
        close = i;
        break;
      }
    }
    if (close == open) return Failure("interface " + head[1].str() + " is not closed");
    // Both braces are left out of the body, and true demands a ";" after the last member, which
    // read_commands does not.
    auto members = read_members(std::string_view(*text).substr(open + 1, close - open - 1), true);
    if (!members) return Failure("interface " + head[1].str() + ": " + members.error());
    interfaces.push_back({head[1].str(), std::move(members->first), members->second});
    // The search resumes after the closing brace, so a body is never searched for heads. The
    // iterators stay valid because text is not modified in this loop.
    from = text->cbegin() + static_cast<std::ptrdiff_t>(close + 1);
  }
  return interfaces;
}

std::expected<std::vector<PageCommand>, std::string> read_commands(const PageInterface& commands) {
  std::vector<PageCommand> out;
  for (const PageMember& command : commands.members) {
    const auto failed = [&](const std::string& why) { return Failure("command " + command.name + ": " + why); };
    auto body = object_body(command.type);
    if (!body) return failed(body.error());
    auto parts = read_members(*body, false);
    if (!parts) return failed(parts.error());
    // Exactly these two members in this order; the code below relies on index 0 being args.
    if (parts->second || parts->first.size() != 2 || parts->first[0].name != "args" || parts->first[1].name != "answer")
      return failed("not { args: …; answer: … }");
    // In "{ scan: X | Y<Z>; options: O } | { scan_kept: string; options: O }" the first "|" lies
    // inside braces, so there are two alternatives.
    auto alternatives = split_outside_brackets(parts->first[0].type, '|');
    if (!alternatives) return failed(alternatives.error());
    PageCommand declared{command.name, {}};
    for (const std::string& alternative : *alternatives) {
      // NoArgs adds no names, so a command declaring it alone ends with an empty argument list.
      if (alternative == "NoArgs") continue;
      auto arguments = object_body(alternative);
      if (!arguments) return failed(arguments.error());
      auto names = read_members(*arguments, false);
      if (!names) return failed(names.error());
      if (names->second) return failed("arguments with an index signature");
      // For that union the result is scan, options, scan_kept: the second options is already
      // listed.
      for (const PageMember& argument : names->first)
        if (std::ranges::find(declared.arguments, argument.name) == declared.arguments.end())
          declared.arguments.push_back(argument.name);
    }
    out.push_back(std::move(declared));
  }
  return out;
}

}  // namespace clarova::app::testing
