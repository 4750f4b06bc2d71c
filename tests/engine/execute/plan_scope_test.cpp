// Every kind of plan keeps to its own scope when it runs: a send goes only into a
// favourite folder in force (and not through a link put in its place since the plan was
// made), a rename stays in each item's folder, a quarantine sets each copy aside in the
// quarantine folder of the place that holds it and nowhere else; a plan whose
// kind and entries disagree is refused whole. Plans go through their JSON form, as the
// page sends them, so that a plan without its "kind" member (an older page) is covered
// the same way.
#include <gtest/gtest.h>

#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/base/json.hpp"
#include "engine/execute/execute.hpp"
#include "engine/favourites/send_plan.hpp"
#include "engine/journal/journal.hpp"
#include "engine/platform/file_info.hpp"
#include "support/printers.hpp"
#include "support/temp_home.hpp"

namespace clarova {
namespace {

using testing::path_exists;
using testing::read_file;
using testing::TempHome;
using testing::write_file;

class PlanScopeTest : public ::testing::Test {
 protected:
  TempHome home_;
  std::string root_ = home_.dir("home/Bureau");
  std::string favourite_ = home_.dir("home/Favoris");
  // Outside every location and favourite.
  std::string outside_ = home_.dir("hors");
  std::string journal_path_ = home_.data_home() + "/ZEV Clarova/clarova.sqlite";

  void SetUp() override {
    auto journal = Journal::open(journal_path_);
    ASSERT_TRUE(journal);
    const Json favourites = Json::array({Json{{"path", favourite_}, {"label", "Favoris"}}});
    ASSERT_TRUE(journal->set_setting("favoris", favourites.dump()));
  }

  // The entry moving the file `source` (written with `content`) to `destination`, as a
  // plan builder fills it from the disk.
  Json entry(const std::string& source, const std::string& destination, const std::string& category,
             const std::string& content = "contenu") const {
    write_file(source, content);
    PlanEntry e;
    e.id = source;
    e.source = source;
    e.destination = destination;
    e.name = source.substr(source.find_last_of('/') + 1);
    e.final_name = destination.substr(destination.find_last_of('/') + 1);
    e.category = category;
    e.size = content.size();
    e.modified_ms = platform::read_info(source, platform::Follow::No)->modified_ms;
    e.selected = true;
    e.policy = CollisionPolicy::KeepBoth;
    return to_json(e);
  }

  // A plan of `entries` rooted at `root`, of `kind` ("" leaves the member out).
  static Json plan(const std::string& kind, const std::string& location, const std::string& root,
                   std::vector<Json> entries, std::vector<std::string> extra_roots = {}) {
    Plan p;
    p.id = "op-1";
    p.location_path = location;
    p.destination_root = root;
    p.extra_roots = std::move(extra_roots);
    Json json = to_json(p);
    json["entries"] = Json(std::move(entries));
    json.erase("kind");
    if (!kind.empty()) json["kind"] = kind;
    return json;
  }

  Result<ExecutionResult> run(const Json& json) {
    auto read = plan_from_json(json);
    if (!read) return fail(read.error());
    CancelFlag never{false};
    return execute_plan(*read, journal_path_, never, {});
  }

  std::vector<OperationSummary> operations() const {
    auto journal = Journal::open(journal_path_);
    EXPECT_TRUE(journal);
    auto listed = journal->history(100);
    EXPECT_TRUE(listed);
    return listed ? *listed : std::vector<OperationSummary>{};
  }
};

// The plans a page could send that leave their kind's scope: each is refused before
// anything is journalled, and every file stays where it was.
TEST_F(PlanScopeTest, APlanOutsideItsKindsScopeIsRefusedWhole) {
  const std::string secret = outside_ + "/secret.txt";
  const std::string taken = root_ + "/Pris";
  struct Case {
    std::string name;
    std::string kind;
    std::string location;
    std::string root;
    std::string category;
    std::string source;
    std::string destination;
    std::vector<std::string> extra_roots;
    ErrorKind error;
  };
  const Case cases[] = {
      // An entry marked "favori" taking a file from outside every location, into a folder
      // that is no favourite: as an older plan (no kind, told a send by its entries) or as a send.
      {"a crafted send without kind",
       "",
       root_,
       taken,
       "favori",
       secret,
       taken + "/secret.txt",
       {},
       ErrorKind::OutsideScope},
      {"a crafted send", "envoi", root_, taken, "favori", secret, taken + "/secret.txt", {}, ErrorKind::OutsideScope},
      {"a crafted send to the root of the disk",
       "envoi",
       "/",
       "/",
       "favori",
       secret,
       root_ + "/secret.txt",
       {},
       ErrorKind::OutsideScope},
      // Kind and entries disagree.
      {"a tidying with a send's entry",
       "rangement",
       root_,
       root_,
       "favori",
       secret,
       root_ + "/secret.txt",
       {},
       ErrorKind::Invalid},
      {"a tidying with a rename's entry",
       "rangement",
       root_,
       root_,
       "renommage",
       root_ + "/a.txt",
       root_ + "/b.txt",
       {},
       ErrorKind::Invalid},
      {"a send with a tidying's entry",
       "envoi",
       favourite_,
       favourite_,
       "documents",
       secret,
       favourite_ + "/secret.txt",
       {},
       ErrorKind::Invalid},
      {"a rename with a tidying's entry",
       "renommage",
       root_,
       root_,
       "documents",
       root_ + "/a.txt",
       root_ + "/Documents/a.txt",
       {},
       ErrorKind::Invalid},
      {"a quarantine with a send's entry",
       "quarantaine",
       root_,
       root_,
       "favori",
       secret,
       root_ + "/Doublons en quarantaine/secret.txt",
       {},
       ErrorKind::Invalid},
      {"a plan of the kind creation",
       "creation",
       root_,
       root_,
       "documents",
       root_ + "/a.txt",
       root_ + "/Documents/a.txt",
       {},
       ErrorKind::Invalid},
      {"a rename with an extra root",
       "renommage",
       root_,
       root_,
       "renommage",
       root_ + "/a.txt",
       favourite_ + "/a.txt",
       {favourite_},
       ErrorKind::Invalid},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Json sent =
        plan(c.kind, c.location, c.root, {entry(c.source, c.destination, c.category, c.name)}, c.extra_roots);
    const auto result = run(sent);
    ASSERT_FALSE(result) << "succeeded " << result->succeeded;
    EXPECT_EQ(result.error().kind, c.error) << result.error().detail;
    EXPECT_EQ(read_file(c.source), c.name);
    EXPECT_FALSE(path_exists(c.destination));
    EXPECT_TRUE(operations().empty());
  }
}

TEST_F(PlanScopeTest, ARefusedSendNamesItsRootAndARefusedDisagreementItsEntry) {
  const std::string taken = root_ + "/Pris";
  auto refused = run(plan("", root_, taken, {entry(outside_ + "/a.txt", taken + "/a.txt", "favori")}));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(), EngineError::outside_scope(taken));

  refused = run(plan("rangement", root_, root_, {entry(outside_ + "/a.txt", root_ + "/a.txt", "favori")}));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            EngineError::invalid("plan de type « rangement » refusé : l'entrée « a.txt » est de catégorie « favori »"));
}

// Within a plan that keeps to its kind, an entry that steps out is refused on its own
// and stays where it is; the others are carried out.
TEST_F(PlanScopeTest, EachKindChecksItsEntries) {
  const std::string quarantine = root_ + "/Doublons en quarantaine";
  struct Case {
    std::string name;
    std::string kind;
    std::string location;
    std::string category;
    std::string source;
    std::string destination;
    std::string detail;
    std::vector<std::string> extra_roots = {};
  };
  const std::string other_place = favourite_;
  const Case cases[] = {
      {"a rename into another folder", "renommage", root_, "renommage", root_ + "/IMG_1.jpg",
       root_ + "/Autre/Vacances 1.jpg", root_ + "/Autre/Vacances 1.jpg"},
      {"a rename from below a link", "renommage", root_, "renommage", root_ + "/Lien/IMG_2.jpg",
       root_ + "/Lien/Vacances 2.jpg", root_ + "/Lien (lien symbolique)"},
      {"a quarantine out of its root", "quarantaine", root_, "doublons", root_ + "/a.txt", outside_ + "/a.txt",
       outside_ + "/a.txt"},
      // The plan's location holds the source, but the quarantine's root does not.
      {"a quarantine of a file beside its root", "quarantaine", home_.home(), "doublons", home_.home() + "/b.txt",
       quarantine + "/b.txt", home_.home() + "/b.txt"},
      // Another place of the plan is no way out: a copy goes to its own place's
      // quarantine folder, and only there.
      {"a quarantine into another place's quarantine",
       "quarantaine",
       root_,
       "doublons",
       root_ + "/c.txt",
       other_place + "/Doublons en quarantaine/c.txt",
       other_place + "/Doublons en quarantaine/c.txt",
       {other_place}},
      {"a quarantine into another place",
       "quarantaine",
       root_,
       "doublons",
       root_ + "/d.txt",
       other_place + "/d.txt",
       other_place + "/d.txt",
       {other_place}},
      {"a quarantine into a folder that is not its quarantine", "quarantaine", root_, "doublons", root_ + "/sous/e.txt",
       root_ + "/sous/Doublons en quarantaine/e.txt", root_ + "/sous/Doublons en quarantaine/e.txt"},
      {"a quarantine of a file from another place into this one's",
       "quarantaine",
       root_,
       "doublons",
       other_place + "/f.txt",
       quarantine + "/f.txt",
       quarantine + "/f.txt",
       {other_place}},
  };
  testing::make_dirs(root_ + "/sous");
  testing::make_dirs(outside_ + "/cible");
  ASSERT_EQ(symlink((outside_ + "/cible").c_str(), (root_ + "/Lien").c_str()), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    write_file(root_ + "/ok.txt", "reste dans le périmètre");
    const std::string ok_destination = c.kind == "renommage" ? root_ + "/ok renommé.txt" : quarantine + "/ok.txt";
    const std::string ok_category = c.kind == "renommage" ? "renommage" : "doublons";
    Json sent = plan(c.kind, c.location, root_,
                     {entry(c.source, c.destination, c.category, c.name),
                      entry(root_ + "/ok.txt", ok_destination, ok_category, "reste dans le périmètre")},
                     c.extra_roots);
    sent["id"] = "op-" + c.name;
    const auto result = run(sent);
    ASSERT_TRUE(result) << result.error().detail;
    EXPECT_EQ(result->succeeded, 1u);
    ASSERT_EQ(result->failed, 1u);
    EXPECT_EQ(result->errors[0].code, "moteur.outsideScope");
    EXPECT_EQ(result->errors[0].params[1].second, c.detail);
    EXPECT_EQ(read_file(c.source), c.name);
    EXPECT_FALSE(path_exists(c.destination));
    EXPECT_EQ(read_file(ok_destination), "reste dans le périmètre");
    EXPECT_TRUE(::unlink(ok_destination.c_str()) == 0);
  }
  EXPECT_FALSE(path_exists(outside_ + "/cible/Vacances 2.jpg"));
}

// The favourite folder a send was planned for is replaced by a link to another folder
// before the plan runs: that folder receives nothing, and nothing is lost.
TEST_F(PlanScopeTest, ASendWhoseFavouriteBecameALinkMovesNothingThere) {
  write_file(root_ + "/a.txt", "à envoyer");
  auto send = send_to_favorite_plan({root_ + "/a.txt"}, favourite_, {favourite_});
  ASSERT_TRUE(send) << send.error().detail;
  const std::string elsewhere = home_.dir("home/Ailleurs");
  const std::string set_aside = home_.home() + "/Favoris d'avant";
  ASSERT_EQ(::rename(favourite_.c_str(), set_aside.c_str()), 0);
  ASSERT_EQ(::symlink(elsewhere.c_str(), favourite_.c_str()), 0);

  CancelFlag never{false};
  const auto result = execute_plan(*send, journal_path_, never, {});
  ASSERT_TRUE(result) << result.error().detail;
  EXPECT_EQ(result->succeeded, 0u);
  ASSERT_EQ(result->failed, 1u);
  EXPECT_EQ(result->errors[0].code, "moteur.outsideScope");
  EXPECT_EQ(result->errors[0].params[1].second, favourite_ + " (lien symbolique)");
  EXPECT_EQ(read_file(root_ + "/a.txt"), "à envoyer");
  EXPECT_FALSE(path_exists(elsewhere + "/a.txt"));
  EXPECT_FALSE(path_exists(set_aside + "/a.txt"));
}

// A favourite taken out of the setting between the plan and the run is no destination any more.
TEST_F(PlanScopeTest, ASendToAFolderNoLongerAFavouriteIsRefused) {
  write_file(root_ + "/a.txt", "à envoyer");
  auto send = send_to_favorite_plan({root_ + "/a.txt"}, favourite_, {favourite_});
  ASSERT_TRUE(send) << send.error().detail;
  {
    auto journal = Journal::open(journal_path_);
    ASSERT_TRUE(journal);
    ASSERT_TRUE(journal->set_setting("favoris", "[]"));
  }
  CancelFlag never{false};
  const auto result = execute_plan(*send, journal_path_, never, {});
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error(), EngineError::outside_scope(favourite_));
  EXPECT_EQ(read_file(root_ + "/a.txt"), "à envoyer");
  EXPECT_FALSE(path_exists(favourite_ + "/a.txt"));
  EXPECT_TRUE(operations().empty());
}

// Plans written before plans carried their kind still run, told by their entries, and
// are journalled with the kind their entries tell.
TEST_F(PlanScopeTest, APlanWithoutItsKindStillRuns) {
  struct Case {
    std::string name;
    Json sent;
    std::string destination;
    std::string label;
    OperationKind kind;
  };
  // A send takes its sources from anywhere, as the search finds them.
  const Case cases[] = {
      {"a tidying", plan("", root_, root_, {entry(root_ + "/a.txt", root_ + "/Documents/a.txt", "documents")}),
       root_ + "/Documents/a.txt", "Rangement de Bureau", OperationKind::Tidying},
      {"a send", plan("", favourite_, favourite_, {entry(outside_ + "/b.txt", favourite_ + "/b.txt", "favori")}),
       favourite_ + "/b.txt", "Envoi vers Favoris", OperationKind::Send},
      {"a rename", plan("", root_, root_, {entry(root_ + "/c.txt", root_ + "/C.txt", "renommage")}), root_ + "/C.txt",
       "Renommage dans Bureau", OperationKind::Rename},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json sent = c.sent;
    sent["id"] = "op-" + c.name;
    const auto result = run(sent);
    ASSERT_TRUE(result) << result.error().detail;
    EXPECT_EQ(result->succeeded, 1u) << (result->errors.empty() ? "" : result->errors[0].text);
    EXPECT_EQ(read_file(c.destination), "contenu");
    const auto listed = operations();
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front().label, c.label);
    EXPECT_EQ(listed.front().kind, c.kind);
  }
}

}  // namespace
}  // namespace clarova
