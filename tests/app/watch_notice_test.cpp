// The desktop's notice of a watched folder: the folder's last name and the count, in the
// stored language (French otherwise), one or many.
#include <gtest/gtest.h>

#include "app/shell/watch_notice.hpp"

namespace clarova::app::testing {
namespace {

TEST(WatchNotice, NamesTheFolderAndTheCountInTheStoredLanguage) {
  struct Case {
    std::string folder;
    std::uint64_t count;
    std::optional<std::string_view> language;
    WatchNotice expected;
  };
  const Case cases[] = {
      {"/home/ana/Bureau",
       3,
       std::nullopt,
       {"Bureau a changé", "3 éléments ajoutés ou modifiés. Rien n'a été déplacé.", "Analyser maintenant"}},
      {"/home/ana/Bureau",
       1,
       "fr",
       {"Bureau a changé", "1 élément ajouté ou modifié. Rien n'a été déplacé.", "Analyser maintenant"}},
      {"/home/ana/Downloads/",
       2,
       "en",
       {"Downloads has changed", "2 items added or modified. Nothing was moved.", "Analyse now"}},
      {"/home/ana/Descargas",
       1,
       "es",
       {"Descargas ha cambiado", "1 elemento añadido o modificado. No se ha movido nada.", "Analizar ahora"}},
      // A language the page does not speak is French; a name holding a placeholder stays as it is.
      {"/srv/{n} partage",
       12,
       "de",
       {"{n} partage a changé", "12 éléments ajoutés ou modifiés. Rien n'a été déplacé.", "Analyser maintenant"}},
      {"/", 0, "en", {"/ has changed", "0 items added or modified. Nothing was moved.", "Analyse now"}},
  };
  for (const Case& c : cases) {
    const WatchNotice notice = watch_notice(c.folder, c.count, c.language);
    EXPECT_EQ(notice.title, c.expected.title) << c.folder;
    EXPECT_EQ(notice.body, c.expected.body) << c.folder;
    EXPECT_EQ(notice.action, c.expected.action) << c.folder;
  }
}

}  // namespace
}  // namespace clarova::app::testing
