// Engine errors and messages: JSON forms in order, display and short texts, template filling.
#include <gtest/gtest.h>

#include "engine/base/error.hpp"
#include "engine/base/message.hpp"

namespace clarova {
namespace {

// Holds errors and messages to their exact French texts and JSON forms. Errors come from their
// factory functions and are compared by code, detail and display text; messages are built directly
// or from an error, turned into JSON and read back. Comparing dump() output also fixes the order
// of the members, which lookups by key would not notice. Template filling is checked on its own at
// the end.
TEST(EngineErrorTest, JsonHasCodeDetailTextInOrder) {
  const Json json = to_json(EngineError::not_found("/home/ana/Bureau"));
  EXPECT_EQ(
      json.dump(),
      R"({"code":"moteur.notFound","detail":"/home/ana/Bureau","text":"Ce dossier est introuvable : /home/ana/Bureau"})");
}

// With no detail to add, the text stands alone, without the " : detail" ending that not_found has.
TEST(EngineErrorTest, CancelledHasEmptyDetailAndFixedText) {
  const Json json = to_json(EngineError::cancelled());
  EXPECT_EQ(json["code"], "moteur.cancelled");
  EXPECT_EQ(json["detail"], "");
  EXPECT_EQ(json["text"], "Opération interrompue à votre demande");
}

TEST(EngineErrorTest, DisplayTexts) {
  struct Case {
    EngineError error;
    const char* code;
    const char* text;
  };
  // An invalid error shows its detail as the whole text; the others here put a fixed sentence
  // before it.
  const Case cases[] = {
      {EngineError::invalid("destination sans dossier parent"), "moteur.invalid", "destination sans dossier parent"},
      {EngineError::outside_scope("/x"), "moteur.outsideScope",
       "Ce chemin sort du périmètre autorisé et a été refusé : /x"},
      {EngineError::occupied("/x"), "moteur.destinationOccupied", "Un fichier porte déjà ce nom à destination : /x"},
      {EngineError::source_changed("/x"), "moteur.sourceChanged",
       "Le fichier a changé depuis l'analyse, il n'a pas été déplacé : /x"},
      {EngineError::permission_denied("d"), "moteur.permissionDenied", "Accès refusé par le système : d"},
      {EngineError::io("d"), "moteur.io", "Problème de fichier : d"},
      {EngineError::db("d"), "moteur.db", "Problème du journal local : d"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.error.code(), c.code);
    EXPECT_EQ(c.error.display(), c.text);
  }
}

TEST(MsgTest, JsonFormAndRoundTrip) {
  const Msg none{"avert.recent", {}, "Modifié il y a moins d'une minute."};
  // An empty list is still written as [], because msg_from_json refuses a message that lacks the
  // member.
  EXPECT_EQ(to_json(none).dump(), R"({"code":"avert.recent","params":[],"text":"Modifié il y a moins d'une minute."})");

  const Msg skip = skip_message("saut.modifie", "a.txt", "le fichier a été modifié depuis l'analyse");
  EXPECT_EQ(skip.text, "a.txt — le fichier a été modifié depuis l'analyse");
  // Parameters are written as an array of pairs, not as an object, so their order survives the
  // round trip.
  EXPECT_EQ(to_json(skip)["params"].dump(),
            R"([["nom","a.txt"],["raison","le fichier a été modifié depuis l'analyse"]])");
  auto back = msg_from_json(to_json(skip));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, skip);
}

TEST(MsgTest, FailureMessageCarriesErrorCodeAndDisplay) {
  const Msg msg = failure_message("b.txt", EngineError::occupied("/d/b.txt"));
  EXPECT_EQ(msg.code, "moteur.destinationOccupied");
  // The raw detail stays a parameter of its own, apart from the finished sentence in text.
  EXPECT_EQ(msg.params, (std::vector<std::pair<std::string, std::string>>{{"nom", "b.txt"}, {"detail", "/d/b.txt"}}));
  EXPECT_EQ(msg.text, "b.txt — Un fichier porte déjà ce nom à destination : /d/b.txt");
}

TEST(MsgTest, MalformedJsonIsRefusedNamingTheMember) {
  auto missing = msg_from_json(Json::parse(R"({"code":"x","text":"t"})"));
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind, ErrorKind::Invalid);
  EXPECT_NE(missing.error().detail.find("params"), std::string::npos);
  // A parameter with a name but no value is refused, not completed with an empty one.
  EXPECT_FALSE(msg_from_json(Json::parse(R"({"code":"x","params":[["a"]],"text":"t"})")));
}

TEST(FillTest, PositionalAndNamed) {
  EXPECT_EQ(fill("{} — {}", {"a", "b"}), "a — b");
  // With fewer values than places, the places left over stay as written; fill_named treats a name
  // without a value the same way.
  EXPECT_EQ(fill("{} et {}", {"seul"}), "seul et {}");
  EXPECT_EQ(fill_named("{nom} : {erreur} ({nom})", {{"nom", "x"}, {"erreur", "e"}}), "x : e (x)");
  EXPECT_EQ(fill_named("{inconnu}", {{"nom", "x"}}), "{inconnu}");
}

}  // namespace
}  // namespace clarova
