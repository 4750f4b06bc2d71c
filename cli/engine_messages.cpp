// English and Spanish texts of the engine messages the console tool prints.
#include "cli/engine_messages.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace clarova::cli {

namespace {

// Rebuilds an engine message in English or Spanish from a fixed table keyed by message code. The
// lookup finds the row, picks the language's template and hands it to the filler, which copies the
// literal pieces and inserts the message's parameters. When either step fails, the caller gets the
// message's ready-made text instead, so a half-filled sentence is never printed.
struct Translation {
  std::string_view code;
  std::string_view en;
  std::string_view es;
};

// Placeholders are the messages' parameter names.
constexpr std::array<Translation, 11> kTranslations{{
    {"undo.introuvable", "{nom}: not found where it was tidied, probably moved since.",
     "{nom}: no se encuentra donde se ordenó, seguramente se movió después."},
    {"undo.occupe", "{nom}: a file occupies the original place again, nothing was overwritten.",
     "{nom}: un archivo ocupa de nuevo el lugar original, no se ha sobrescrito nada."},
    {"undo.echec", "{nom}: {erreur}", "{nom}: {erreur}"},
    {"undo.creeRemplace", "{nom}: no longer the item Clarova created, kept.",
     "{nom}: ya no es el elemento creado por Clarova, se conserva."},
    {"undo.creeModifie", "{nom}: modified since it was created, kept.",
     "{nom}: modificado desde su creación, se conserva."},
    {"reprise.confirme", "Move confirmed after the interruption: {chemin}",
     "Movimiento confirmado tras la interrupción: {chemin}"},
    {"reprise.indetermine", "State unknown: {chemin}", "Estado indeterminado: {chemin}"},
    {"reprise.aVerifier", "To check by hand: {chemin}", "Para comprobar a mano: {chemin}"},
    {"reprise.marquee", "Operation marked as interrupted ({n} moves confirmed).",
     "Operación marcada como interrumpida ({n} movimientos confirmados)."},
    {"reprise.deuxCopies", "Undo interrupted: {chemin} and {copie} differ, both are kept.",
     "Deshacer interrumpido: {chemin} y {copie} son distintos, se conservan ambos."},
    {"reprise.annulationInterrompue", "Undo interrupted ({n} items put back): run it again to finish.",
     "Deshacer interrumpido ({n} elementos devueltos a su sitio): vuelva a lanzarlo para terminar."},
}};

// Every "{name}" of `tmpl` replaced by its parameter; nullopt when one has none.
std::optional<std::string> rebuilt(std::string_view tmpl, const Msg& msg) {
  std::string out;
  // `at` is the first template byte not yet copied. For "{nom}: {erreur}" it goes from 0 to 5,
  // then to 15, the template's size.
  std::size_t at = 0;
  while (at < tmpl.size()) {
    const std::size_t open = tmpl.find('{', at);
    if (open == std::string_view::npos) break;
    const std::size_t close = tmpl.find('}', open);
    // An opening brace without a closing one ends the search; the remainder, brace included, is
    // copied as it stands.
    if (close == std::string_view::npos) break;
    out.append(tmpl.substr(at, open - at));
    const std::string_view name = tmpl.substr(open + 1, close - open - 1);
    const auto param =
        std::find_if(msg.params.begin(), msg.params.end(), [&](const auto& p) { return p.first == name; });
    if (param == msg.params.end()) return std::nullopt;
    // The value goes straight to the output and is not scanned again, so a file name that itself
    // contains "{nom}" stays literal.
    out += param->second;
    at = close + 1;
  }
  // With `at` equal to the size this appends nothing; `substr` throws only beyond the end.
  out.append(tmpl.substr(at));
  return out;
}

}  // namespace

std::string message_text(Lang lang, const Msg& msg) {
  if (lang == Lang::Fr) return msg.text;
  for (const Translation& t : kTranslations) {
    if (t.code != msg.code) continue;
    if (auto text = rebuilt(lang == Lang::En ? t.en : t.es, msg)) return std::move(*text);
    // Codes are unique in the table, so no later row could serve once this one fails to fill.
    break;
  }
  return msg.text;
}

}  // namespace clarova::cli
