// The console tool's pure parts: arguments, language, help texts, terminal output.
#include <gtest/gtest.h>

#include <map>

#include "cli/arguments.hpp"
#include "cli/language.hpp"
#include "cli/messages.hpp"
#include "cli/terminal.hpp"

namespace clarova::cli {
namespace {

using Kind = Invocation::Kind;

// Feeds tables of argument lists and fixed strings to functions that need neither the disk nor the
// process environment. Arguments and language are worked out separately from the same list:
// parse_arguments drops --lang with its value and sorts the rest into kind, command, folder and
// remaining words, while choose_language takes the language from --lang or else from the
// environment. The help, version and terminal texts are then compared with exact strings.
TEST(ArgumentsTest, DecidesWhatToDo) {
  struct Case {
    std::vector<std::string> args;
    Kind kind;
  };
  // Help comes before version, and both come before a missing folder. An option does not count as
  // the folder, so "ranger --go" still lacks one; "--lang es" is removed beforehand, so "es" is
  // not taken for one either.
  const Case cases[] = {
      {{}, Kind::HelpForNoArguments},
      {{"--lang", "en"}, Kind::HelpForNoArguments},  // --lang and its value vanish
      {{"--aide"}, Kind::HelpRequested},
      {{"analyser", "--help"}, Kind::HelpRequested},
      {{"ranger", "/x", "-h"}, Kind::HelpRequested},
      {{"--version", "--help"}, Kind::HelpRequested},  // help wins over version
      {{"-V"}, Kind::Version},
      {{"chercher", "/x", "--version"}, Kind::Version},
      {{"ranger"}, Kind::MissingFolder},
      {{"ranger", "--go"}, Kind::MissingFolder},
      {{"ranger", "--lang", "es"}, Kind::MissingFolder},
      {{"ranger", "/x", "--go"}, Kind::Run},
      {{"historique"}, Kind::Run},  // the one command without a folder
      {{"historique", "--json"}, Kind::Run},
      {{"--lang", "en", "historique"}, Kind::Run},
      {{"historique", "--aide"}, Kind::HelpRequested},
      {{"annuler"}, Kind::MissingFolder},  // an operation is its folder
      {{"annuler", "--lang", "en"}, Kind::MissingFolder},
      {{"annuler", "dernier"}, Kind::Run},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_arguments(c.args).kind, c.kind) << ::testing::PrintToString(c.args);
  }
}

TEST(ArgumentsTest, SplitsCommandFolderAndRest) {
  const Invocation inv = parse_arguments({"--lang", "en", "chercher", "/data", "facture", "--ext", "pdf", "--json"});
  EXPECT_EQ(inv.kind, Kind::Run);
  EXPECT_EQ(inv.command, "chercher");
  EXPECT_EQ(inv.folder, "/data");
  // The words after the folder keep their order, options included, for the command to read; only
  // the language pair is gone.
  EXPECT_EQ(inv.rest, (std::vector<std::string>{"facture", "--ext", "pdf", "--json"}));

  const Invocation history = parse_arguments({"historique", "--json"});
  EXPECT_EQ(history.command, "historique");
  // This command takes no folder, so the word after it goes straight to the rest.
  EXPECT_EQ(history.folder, "");
  EXPECT_EQ(history.rest, (std::vector<std::string>{"--json"}));
  const Invocation undo = parse_arguments({"annuler", "dernier", "--lang", "es"});
  EXPECT_EQ(undo.command, "annuler");
  EXPECT_EQ(undo.folder, "dernier");
  // The command is filled in even when the kind is MissingFolder.
  EXPECT_EQ(parse_arguments({"annuler"}).command, "annuler");
}

TEST(LanguageTest, LangOptionThenEnvironmentThenFrench) {
  struct Case {
    std::vector<std::string> args;
    std::map<std::string, std::string> env;
    Lang expected;
  };
  // The first variable that is set and not empty decides, even if it names none of the three
  // languages: LC_MESSAGES=de_DE gives French although LANG says en_US.
  const Case cases[] = {
      {{"--lang", "EN"}, {}, Lang::En},
      {{"--lang", "es"}, {{"LANG", "en_US.UTF-8"}}, Lang::Es},
      {{"--lang", "de"}, {{"LANG", "es_ES.UTF-8"}}, Lang::Es},  // unknown value: the environment decides
      {{"--lang", "e"}, {}, Lang::Fr},                          // too short
      {{"--lang"}, {{"LANG", "en"}}, Lang::En},                 // no value
      {{}, {{"LANG", "es_ES.UTF-8"}}, Lang::Es},
      {{}, {{"LC_ALL", "C"}, {"LANG", "en_US"}}, Lang::Fr},        // LC_ALL first, and C is French
      {{}, {{"LC_ALL", ""}, {"LC_MESSAGES", "en_GB"}}, Lang::En},  // an empty variable is skipped
      {{}, {{"LC_MESSAGES", "de_DE"}, {"LANG", "en_US"}}, Lang::Fr},
      {{}, {}, Lang::Fr},
      {{"--lang", "en", "--lang", "es"}, {}, Lang::En},  // only the first --lang counts
  };
  for (const Case& c : cases) {
    // Stands in for the process environment. An absent name gives nullopt and an empty variable
    // gives "", so the two cases stay distinct.
    auto env = [&](const char* name) -> std::optional<std::string> {
      auto it = c.env.find(name);
      if (it == c.env.end()) return std::nullopt;
      return it->second;
    };
    EXPECT_EQ(choose_language(c.args, env), c.expected) << ::testing::PrintToString(c.args);
  }
}

TEST(MessagesTest, HelpTextsHaveTheirLinesAndAMakerLine) {
  for (Lang lang : {Lang::Fr, Lang::En, Lang::Es}) {
    const std::string help = help_text(lang);
    // The same count for the three languages, so a line added to one help text must be added to
    // the others.
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 31) << code(lang);
    EXPECT_TRUE(help.starts_with("ZEV Clarova — ")) << code(lang);
    // The journal's commands and the stored rules, in every language.
    for (const char* part : {"  zev-clarova-cli historique [--json]\n", "  zev-clarova-cli annuler  <", ">|dernier\n",
                             "\n  historique ", "\n  annuler    ", "\n  --regles       ", "[--go] [--regles]\n"})
      EXPECT_NE(help.find(part), std::string::npos) << code(lang) << ": " << part;
  }
  EXPECT_NE(help_text(Lang::Fr).find("  --aide         Affiche cette aide.\n"), std::string::npos);
  EXPECT_NE(help_text(Lang::En).find("  --help         Shows this help.\n"), std::string::npos);
  EXPECT_EQ(version_text(), "zev-clarova-cli 0.6.2");
  EXPECT_EQ(text(Lang::Es, Text::MissingFolder), "Falta la carpeta.");
}

TEST(TerminalTest, ControlCharactersBecomeQuestionMarks) {
  // Only the control bytes are replaced: the escape byte becomes "?", and the "[31m" after it
  // stays as harmless text.
  EXPECT_EQ(without_controls("a\nb\x1b[31mc\x7f"), "a?b?[31mc?");
  // U+009B takes two bytes in UTF-8, C2 9B, and becomes a single question mark.
  EXPECT_EQ(without_controls("x\xc2\x9by"), "x?y");  // C1 CSI
  // The apostrophe is E2 80 99 in UTF-8. Its last two bytes fall in the C1 range, so a check made
  // byte by byte would spoil it.
  EXPECT_EQ(without_controls("été’"), "été’");       // ordinary non-ASCII kept
  // With false as the second argument the text passes unchanged, newline included.
  EXPECT_EQ(shown("a\nb", false), "a\nb");
}

}  // namespace
}  // namespace clarova::cli
