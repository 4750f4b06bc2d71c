// A home reached through a symbolic link, as the page uses it: every command that takes a
// folder or a path of the home, with /home a link to var/home (image-based systems) and
// with a Desktop that is itself a link to a folder elsewhere. The links above the folder
// the person chose are theirs: each command works, each operation that changed the disk
// is undone, and every file is then back where it was with its content. The links below
// the chosen folder are not: one pointing outside is still refused.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "app_fixture.hpp"
#include "engine/records/records.hpp"
#include "support/scoped_env.hpp"
#include "support/shm_folder.hpp"

namespace clarova::app::testing {
namespace {

namespace fs = std::filesystem;
using clarova::testing::make_dirs;
using clarova::testing::path_exists;
using clarova::testing::read_file;
using clarova::testing::ScopedEnv;
using clarova::testing::write_file;

// Everything under `roots` as it is on disk, no link followed: a file by its content, a
// folder as such, a link by its target. The program's own data (journal, settings) is
// left out: it changes with every command.
using Snapshot = std::map<std::string, std::string>;

Snapshot snapshot(const std::vector<std::string>& roots) {
  Snapshot out;
  for (const std::string& root : roots) {
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
      const std::string path = it->path().string();
      const std::string name = it->path().filename().string();
      if (name == ".local" || name == ".config") {
        it.disable_recursion_pending();
        continue;
      }
      if (it->is_symlink()) out[path] = "lien → " + fs::read_symlink(it->path()).string();
      else if (it->is_directory()) out[path] = "dossier";
      else out[path] = "fichier : " + read_file(path);
    }
  }
  return out;
}

// One way of reaching a home through a link.
struct Layout {
  const char* what;
  // Builds the home below `root` (the Desktop's own folder in `elsewhere` when the layout
  // puts it there) and answers $HOME as the session names it.
  std::function<std::string(const std::string& root, const std::string& elsewhere)> make;
};

std::string link(const std::string& target, const std::string& at) {
  EXPECT_EQ(::symlink(target.c_str(), at.c_str()), 0) << at;
  return at;
}

const Layout kLayouts[] = {
    {"/home is a link to var/home",
     [](const std::string& root, const std::string&) {
       make_dirs(root + "/var/home/u/Desktop");
       link("var/home", root + "/home");
       return root + "/home/u";
     }},
    {"the Desktop is a link to a folder on another disk",
     [](const std::string& root, const std::string& elsewhere) {
       make_dirs(root + "/home/u");
       make_dirs(elsewhere + "/Bureau");
       link(elsewhere + "/Bureau", root + "/home/u/Desktop");
       return root + "/home/u";
     }},
};

class LinkedHome : public AppTest {
 protected:
  // The Desktop's other disk: a memory file system when there is one, so that moves out
  // of it are copies; otherwise another folder of this one.
  clarova::testing::ShmFolder shm;
  std::string elsewhere_for(const std::string& row_root) {
    if (!shm.path().empty() && clarova::testing::on_different_devices(shm.path(), row_root))
      return shm.path() + "/" + fs::path(row_root).filename().string();
    return row_root + "-autre-disque";
  }

  // The home of `layout` in a fresh folder, made the session's home, and the program
  // started again in it (its journal then lives under the linked home too).
  struct Home {
    std::string home, desktop, documents, downloads;
    std::vector<std::string> physical;  // the real folders behind it, for snapshots
  };
  Home settle(const Layout& layout, const std::string& name) {
    const std::string root = home.root() + "/" + name;
    const std::string elsewhere = elsewhere_for(root);
    make_dirs(root);
    make_dirs(elsewhere);
    Home h;
    h.home = layout.make(root, elsewhere);
    h.desktop = h.home + "/Desktop";
    h.documents = h.home + "/Documents";
    h.downloads = h.home + "/Downloads";
    make_dirs(h.documents);
    make_dirs(h.downloads);
    h.physical = {root, elsewhere};
    env_.clear();
    env_.push_back(std::make_unique<ScopedEnv>("HOME", h.home));
    env_.push_back(std::make_unique<ScopedEnv>("XDG_DATA_HOME", h.home + "/.local/share"));
    env_.push_back(std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", h.home + "/.config"));
    restart();
    return h;
  }

  Json run(const Json& plan) { return value_of("execute_plan", Json{{"plan", plan}}.dump()); }
  Json undo(const Json& report) { return value_of("undo_operation", Json{{"id", report["operation_id"]}}.dump()); }

  // Runs `plan`, which must move every one of its `expected` entries, then undoes it;
  // the disk must then be exactly `before`.
  void run_and_undo(const char* what, const Json& plan, std::size_t expected, const std::vector<std::string>& physical,
                    const Snapshot& before) {
    SCOPED_TRACE(what);
    ASSERT_TRUE(plan.is_object());
    ASSERT_EQ(plan["entries"].size(), expected) << plan.dump();
    const Json report = run(plan);
    EXPECT_EQ(report["succeeded"], expected) << report.dump();
    EXPECT_EQ(report["failed"], 0) << report.dump();
    EXPECT_EQ(report["skipped"], 0) << report.dump();
    EXPECT_NE(snapshot(physical), before) << "the run changed nothing";
    const Json undone = undo(report);
    EXPECT_EQ(undone["restored"], expected) << undone.dump();
    EXPECT_EQ(undone["failed"], 0) << undone.dump();
    EXPECT_EQ(undone["skipped"], 0) << undone.dump();
    EXPECT_EQ(snapshot(physical), before);
  }

  std::vector<std::unique_ptr<ScopedEnv>> env_;
};

TEST_F(LinkedHome, EveryCommandOnTheHomeWorksAndEveryChangeIsUndone) {
  int row = 0;
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    const Home h = settle(layout, "ligne" + std::to_string(++row));
    write_file(h.desktop + "/facture.pdf", "%PDF-1.4 facture");
    write_file(h.desktop + "/photo.jpg", "\xFF\xD8\xFF photo de vacances");
    write_file(h.desktop + "/photo-copie.jpg", "\xFF\xD8\xFF photo de vacances");
    write_file(h.desktop + "/notes.txt", "notes du bureau");
    write_file(h.desktop + "/Projet/plan.txt", "plan du projet");
    write_file(h.documents + "/rapport.txt", "rapport annuel");
    write_file(h.downloads + "/archive.zip", "PK archive");
    const Snapshot before = snapshot(h.physical);

    // The locations offered, and a look at the Desktop.
    const Json defaults = value_of("default_locations");
    ASSERT_EQ(defaults.size(), 2u);
    EXPECT_EQ(defaults[0]["path"], h.desktop);
    EXPECT_EQ(defaults[0]["exists"], true);
    EXPECT_EQ(defaults[1]["path"], h.downloads);
    const Json inspected = value_of("inspect_location", Json{{"path", h.desktop}}.dump());
    EXPECT_EQ(inspected["id"], "desktop");
    EXPECT_EQ(inspected["writable"], true);

    // Tidying: analysis, plan, run, undo.
    const Json scan = value_of("scan_location", Json{{"path", h.desktop}}.dump());
    ASSERT_EQ(scan["entries"].size(), 5u) << scan.dump();
    EXPECT_EQ(value_of("count_sortable", Json{{"path", h.desktop}}.dump()), scan["summary"]["sortable"]);
    const Json tidy = value_of("build_plan", Json{{"scan", scan}, {"options", to_json(PlanOptions{})}}.dump());
    run_and_undo("tidying", tidy, tidy["entries"].size(), h.physical, before);
    EXPECT_GE(tidy["entries"].size(), 4u);

    // Duplicates of the analysis, set aside in quarantine, as the duplicates screen does;
    // then the same with the Desktop and the copy named from the home.
    Json files = Json::array();
    for (const Json& entry : scan["entries"])
      if (entry["kind"] == "file") files.push_back(Json::array({entry["path"], entry["size"], entry["modified_ms"]}));
    const Json duplicates = value_of("find_duplicates", Json{{"files", files}}.dump());
    ASSERT_EQ(duplicates["groups"].size(), 1u) << duplicates.dump();
    Json copies = Json::array();
    for (const Json& file : duplicates["groups"][0]["files"])
      if (file["keep_suggested"] == false) copies.push_back(file["path"]);
    ASSERT_EQ(copies.size(), 1u);
    const Json quarantine =
        value_of("quarantine_plan", Json{{"root", scan["location"]["path"]}, {"pathsIn", copies}}.dump());
    run_and_undo("quarantine of the analysis", quarantine, 1, h.physical, before);
    const Json named =
        value_of("quarantine_plan",
                 Json{{"root", h.desktop}, {"pathsIn", Json::array({h.desktop + "/photo-copie.jpg"})}}.dump());
    run_and_undo("quarantine named from the home", named, 1, h.physical, before);

    // Search over the Desktop and the documents, then a batch rename of what it found.
    const Json query = {{"text", ""}, {"roots", Json::array({h.desktop, h.documents})}, {"kind", "file"}};
    const Json found = value_of("search_files", Json{{"query", query}, {"id", 1}}.dump());
    Json paths = Json::array();
    for (const Json& hit : found["hits"]) paths.push_back(hit["path"]);
    ASSERT_EQ(paths.size(), 6u) << found.dump();
    const Json recipe = {{"prefix", "2027 "}};
    const Json lines = value_of("rename_preview", Json{{"recipe", recipe}, {"pathsIn", paths}}.dump());
    for (const Json& line : lines) EXPECT_EQ(line["status"]["type"], "ok") << line.dump();
    const Json renames = value_of("rename_plan", Json{{"previews", lines}}.dump());
    run_and_undo("batch rename", renames, 6, h.physical, before);
    const Json one =
        value_of("rename_explicit_preview",
                 Json{{"pairs", Json::array({Json::array({h.desktop + "/notes.txt", "mémo.txt"})})}}.dump());
    run_and_undo("single rename", value_of("rename_plan", Json{{"previews", one}}.dump()), 1, h.physical, before);

    // Creation in the Desktop and in the documents.
    EXPECT_EQ(value_of("create_check", Json{{"parent", h.desktop}, {"name", "Nouveau dossier"}}.dump()), Json(nullptr));
    EXPECT_EQ(value_of("create_check", Json{{"parent", h.desktop}, {"name", "notes.txt"}}.dump()), "existe");
    for (const auto& [parent, name, kind] : {std::tuple{h.desktop, "Nouveau dossier", "directory"},
                                             std::tuple{h.documents, "Nouveau fichier.txt", "file"}}) {
      SCOPED_TRACE(name);
      const Json report = value_of("create_item", Json{{"parent", parent}, {"name", name}, {"kind", kind}}.dump());
      EXPECT_EQ(report["succeeded"], 1) << report.dump();
      EXPECT_TRUE(path_exists(parent + "/" + name));
      const Json undone = undo(report);
      EXPECT_EQ(undone["restored"], 1) << undone.dump();
      EXPECT_EQ(snapshot(h.physical), before);
    }

    // Sending to a favourite: the documents, then the Desktop itself as the favourite.
    const Json favourites =
        Json::array({Json{{"path", h.documents}, {"label", "Docs"}}, Json{{"path", h.desktop}, {"label", "Bureau"}}});
    EXPECT_EQ(value_of("set_setting", Json{{"key", "favoris"}, {"value", favourites.dump()}}.dump()), Json(nullptr));
    const Json to_documents = value_of(
        "send_to_favorite_plan",
        Json{{"pathsIn", Json::array({h.desktop + "/notes.txt", h.desktop + "/Projet"})}, {"favorite", h.documents}}
            .dump());
    run_and_undo("send to the documents", to_documents, 2, h.physical, before);
    const Json to_desktop =
        value_of("send_to_favorite_plan",
                 Json{{"pathsIn", Json::array({h.documents + "/rapport.txt", h.downloads + "/archive.zip"})},
                      {"favorite", h.desktop}}
                     .dump());
    run_and_undo("send to the Desktop", to_desktop, 2, h.physical, before);

    // The shell actions and the watch on the Desktop.
    shell_calls->clear();
    EXPECT_EQ(value_of("open_folder", Json{{"path", h.desktop}}.dump()), Json(nullptr));
    EXPECT_EQ(value_of("reveal_path", Json{{"path", h.desktop + "/notes.txt"}}.dump()), Json(nullptr));
    EXPECT_EQ(shell_calls->size(), 2u);
    EXPECT_EQ(value_of("start_watch", Json{{"path", h.desktop}}.dump()), Json(nullptr));
    const Json watched = value_of("watched_paths");
    ASSERT_EQ(watched.size(), 1u);
    EXPECT_EQ(watched[0], fs::canonical(h.desktop).string());
    EXPECT_EQ(value_of("stop_watch", Json{{"path", watched[0]}}.dump()), Json(nullptr));
    EXPECT_EQ(value_of("watched_paths"), Json::array());

    // Every operation is in the history, undone.
    const Json history = value_of("history", R"({"limit":100})");
    EXPECT_EQ(history.size(), 9u);
    for (const Json& operation : history) EXPECT_EQ(operation["status"], "undone") << operation.dump();
    EXPECT_EQ(snapshot(h.physical), before);
  }
}

TEST_F(LinkedHome, ALinkBelowTheChosenFolderPointingOutsideIsStillRefused) {
  int row = 0;
  for (const Layout& layout : kLayouts) {
    SCOPED_TRACE(layout.what);
    const Home h = settle(layout, "ligne" + std::to_string(++row));
    const std::string outside = home.root() + "/dehors-" + std::to_string(row);
    write_file(outside + "/photo.jpg", "dehors");
    write_file(h.desktop + "/photo.jpg", "dehors");
    write_file(h.desktop + "/facture.pdf", "%PDF-1.4 facture");
    const std::string shortcut = link(outside, h.desktop + "/raccourci");
    const Snapshot before = snapshot(h.physical);
    const Snapshot outside_before = snapshot({outside});

    // Quarantine: a copy reached through the link is refused with the link's path.
    EXPECT_EQ(error_of("quarantine_plan",
                       Json{{"root", h.desktop}, {"pathsIn", Json::array({shortcut + "/photo.jpg"})}}.dump()),
              EngineError::outside_scope(shortcut + " (lien symbolique)"));
    // Rename: the link itself is never renamed, nor anything through it.
    const Json lines =
        value_of("rename_explicit_preview", Json{{"pairs", Json::array({Json::array({shortcut, "autre"})})}}.dump());
    EXPECT_EQ(lines[0]["status"]["type"], "symlink") << lines.dump();
    EXPECT_EQ(value_of("rename_plan", Json{{"previews", lines}}.dump())["entries"], Json::array());
    // Creation: the link holds the name, and nothing is made through it.
    EXPECT_EQ(value_of("create_check", Json{{"parent", h.desktop}, {"name", "raccourci"}}.dump()), "existe");
    EXPECT_EQ(error_of("create_item", Json{{"parent", h.desktop}, {"name", "raccourci"}, {"kind", "directory"}}.dump()),
              EngineError::occupied(fs::canonical(h.desktop).string() + "/raccourci"));

    // Target folders that are links pointing outside: the quarantine folder, and the
    // category folder of a tidying.
    const std::string quarantine_folder = link(outside, h.desktop + "/Doublons en quarantaine");
    const Json quarantine = value_of(
        "quarantine_plan", Json{{"root", h.desktop}, {"pathsIn", Json::array({h.desktop + "/photo.jpg"})}}.dump());
    const Json set_aside = run(quarantine);
    EXPECT_EQ(set_aside["succeeded"], 0) << set_aside.dump();
    EXPECT_EQ(set_aside["failed"], 1) << set_aside.dump();
    ASSERT_EQ(set_aside["errors"].size(), 1u) << set_aside.dump();
    EXPECT_EQ(set_aside["errors"][0]["code"], "moteur.outsideScope") << set_aside.dump();
    ASSERT_EQ(::unlink(quarantine_folder.c_str()), 0);

    const Json scan = value_of("scan_location", Json{{"path", h.desktop}}.dump());
    const Json tidy = value_of("build_plan", Json{{"scan", scan}, {"options", to_json(PlanOptions{})}}.dump());
    std::optional<std::string> pdf_folder;
    for (const Json& entry : tidy["entries"])
      if (entry["name"] == "facture.pdf")
        pdf_folder = fs::path(entry["destination"].get<std::string>()).parent_path().string();
    ASSERT_TRUE(pdf_folder) << tidy.dump();
    ASSERT_FALSE(path_exists(*pdf_folder));
    link(outside, *pdf_folder);
    const Json tidied = run(tidy);
    EXPECT_GE(tidied["failed"], 1) << tidied.dump();
    EXPECT_EQ(read_file(h.desktop + "/facture.pdf"), "%PDF-1.4 facture");
    value_of("undo_operation", Json{{"id", tidied["operation_id"]}}.dump());
    ASSERT_EQ(::unlink(pdf_folder->c_str()), 0);

    EXPECT_EQ(snapshot({outside}), outside_before) << "nothing went through a link";
    EXPECT_EQ(snapshot(h.physical), before);
  }
}

}  // namespace
}  // namespace clarova::app::testing
