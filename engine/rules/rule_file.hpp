// The rule list as a text the user keeps: the export text (pretty JSON, one element or
// member per line, two-blank indent, members in stored order) and the import reader,
// which is stricter than the stored-list reader: it also refuses a member given twice
// in one object and says where the text went wrong. The file forms read and write that
// text at a path the user chose: reading takes only a regular file of at most
// kMaxRuleFileBytes, writing only ever creates a new file. Any thread; the journal is
// not touched here.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/error.hpp"
#include "engine/rules/rules.hpp"

namespace clarova {

// The largest rule file import_rule_file accepts (1 MiB).
inline constexpr std::size_t kMaxRuleFileBytes = std::size_t{1} << 20;

// The export text of `rules`.
std::string rules_export_text(const std::vector<Rule>& rules);

// Reads a JSON array of rules with the rule reader's rules. Any fault is Invalid
// "fichier de règles illisible : {reason}", the reason naming the line and column of a
// syntax error, the position of a repeated member ("[0].conditions[1].type") or the
// member and rule of a bad value.
Result<std::vector<Rule>> import_rules_text(std::string_view text);

// import_rules_text of the file at the absolute `path`: a link, FIFO, socket, device or
// folder is refused without blocking, as is a file larger than kMaxRuleFileBytes
// (Invalid "fichier trop volumineux pour un fichier de règles (plus de 1 Mio) : {path}").
Result<std::vector<Rule>> import_rule_file(const std::string& path);

// Writes `text` to the new file at the absolute `path`; an existing item of that name is
// DestinationOccupied and stays as it was.
Status export_rule_file(const std::string& path, std::string_view text);

}  // namespace clarova
