// Reading the page's declarations of the program's records and commands from its
// TypeScript sources, for the tests that check them against the program. The reader knows
// only the shape these files keep, and refuses anything else rather than guess:
//
//  - Comments (// to the end of the line, /* ... */) are ignored; string literals are
//    '...' or "..." without line breaks.
//  - A record is `export interface Name {` members `}`; each member ends with ";" and is
//    `name: type` or `name?: type` (name an identifier); a member `[member: string]:
//    unknown` makes the interface a partial view, which types only the members the page
//    reads. `extends` and type parameters are not part of the shape. Every other
//    declaration (`export type`, imports, functions) is passed over.
//  - The commands are the members of `export interface Commands`: `name: { args: A;
//    answer: R };`, the name an identifier or a quoted text; A is `NoArgs`, an object type
//    `{ key: T; key2?: T }` (its last member may omit the ";") or a union of object types.
//
// A type is kept as its text; it is "nullable" when one of its top-level alternatives
// (split on "|" outside brackets) is `null`.
#pragma once

#include <expected>
#include <string>
#include <string_view>
#include <vector>

namespace clarova::app::testing {

struct PageMember {
  std::string name;
  bool optional = false;  // declared `name?:`
  bool nullable = false;  // `null` is one of its type's alternatives
  std::string type;
};

struct PageInterface {
  std::string name;
  std::vector<PageMember> members;
  bool partial = false;  // has the index signature [member: string]: unknown
};

struct PageCommand {
  std::string name;
  // The argument names of every alternative of its `args`, each once, in order of first
  // appearance.
  std::vector<std::string> arguments;
};

// Every `export interface` of a source, in order; the error names what does not keep the
// shape.
std::expected<std::vector<PageInterface>, std::string> read_interfaces(std::string_view source);

// The commands declared by the interface `Commands` (as read_interfaces gives it).
std::expected<std::vector<PageCommand>, std::string> read_commands(const PageInterface& commands);

}  // namespace clarova::app::testing
