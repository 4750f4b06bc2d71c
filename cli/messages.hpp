// Every text the console tool prints, in its three languages: the message table, the
// short texts of the engine errors, the help texts and the version line. Placeholders
// are named ("{ok}") and replaced by `fill_named`.
#pragma once

#include <string>
#include <string_view>

#include "cli/language.hpp"
#include "engine/base/error.hpp"

namespace clarova::cli {

enum class Text {
  MissingFolder,
  Error,
  PreviewOnly,
  UnknownCommand,
  DataFolder,
  Journal,
  RunCounts,
  Operation,
  Blocked,
  Downloading,
  PlanCounts,
  SearchCounts,
  CapReached,
  // The journal's commands: history and undo.
  MissingOperation,
  UnknownOperation,
  NoOperationToUndo,
  NothingLeftToUndo,
  EmptyHistory,
  HistoryCounts,
  CanBeUndone,
  ItemsMoved,
  ItemsRenamed,
  ItemsCreated,
  LabelTidying,
  LabelSend,
  LabelRename,
  LabelCreation,
  StatusRunning,
  StatusCompleted,
  StatusInterrupted,
  StatusUndone,
  StatusPartiallyUndone,
  UndoOperation,
  UndoCounts,
  DuplicateGroup,
  DuplicateKeep,
  DuplicateCopy,
  DuplicateCounts,
  DuplicatesNothingMoved,
};

std::string_view text(Lang lang, Text key);
// The short text of the error's variant, followed by " — " and the detail when the
// detail is not empty (the console tool never prints the engine's French display text).
std::string short_text(Lang lang, const EngineError& error);
// The whole help, each line ending with a line feed.
std::string help_text(Lang lang);
std::string version_text();

}  // namespace clarova::cli
