// The wire forms of answers: the error object {code, detail, text} in that order and the
// window's envelope.
#include <gtest/gtest.h>

#include "app/bridge/answer.hpp"

namespace clarova::app {
namespace {

// Each envelope is compared as written text, so field order, spacing and accents all count. A null
// value still writes its "value" field, and a cancelled operation keeps "detail" as an empty
// string. A bridge error is a bare string under "bridge", with no code.
TEST(Answer, EnvelopesCarryValueErrorOrBridgeText) {
  EXPECT_EQ(dump_json(to_envelope(Answer(Json{{"a", 1}}))), R"({"ok":true,"value":{"a":1}})");
  EXPECT_EQ(dump_json(to_envelope(Answer(Json(nullptr)))), R"({"ok":true,"value":null})");
  EXPECT_EQ(
      dump_json(to_envelope(Answer(EngineError::not_found("/x")))),
      R"({"ok":false,"error":{"code":"moteur.notFound","detail":"/x","text":"Ce dossier est introuvable : /x"}})");
  EXPECT_EQ(
      dump_json(to_envelope(Answer(EngineError::cancelled()))),
      R"({"ok":false,"error":{"code":"moteur.cancelled","detail":"","text":"Opération interrompue à votre demande"}})");
  EXPECT_EQ(dump_json(to_envelope(Answer(BridgeError{"commande inconnue : x"}))),
            R"({"ok":false,"bridge":"commande inconnue : x"})");
}

// In UTF-8 the byte e9 opens a three-byte sequence, and here the string ends before the rest. The
// writer puts U+FFFD (ef bf bd) in its place and keeps "caf".
TEST(Answer, JsonTextSurvivesInvalidUtf8) {
  const Json value = std::string("caf\xe9");
  EXPECT_EQ(dump_json(value), "\"caf\xef\xbf\xbd\"");
}

TEST(Answer, ResultValuesBecomeJson) {
  // An empty optional is a successful answer with the value null, not an error.
  EXPECT_EQ(std::get<Json>(answer_from(Result<std::optional<std::string>>(std::nullopt))), Json(nullptr));
  EXPECT_EQ(std::get<Json>(answer_from(Result<std::vector<std::string>>(std::vector<std::string>{"a", "b"}))),
            Json::parse(R"(["a","b"])"));
  EXPECT_EQ(std::get<EngineError>(answer_from(Status(fail(EngineError::db("x"))))), EngineError::db("x"));
  EXPECT_EQ(std::get<Json>(answer_from(Status())), Json(nullptr));
}

}  // namespace
}  // namespace clarova::app
