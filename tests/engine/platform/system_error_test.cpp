// System errors become engine errors whose detail is French, as every engine text is.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "engine/platform/system_error.hpp"

namespace clarova::platform {
namespace {

// Both entry points are held to the same table: error_from_errno must give the kind together with
// the text, and describe_errno must give that same text alone.
TEST(SystemErrorTest, CommonErrnoValuesHaveTheirVariantAndFrenchText) {
  struct Case {
    int err;
    ErrorKind kind;
    const char* detail;
  };
  // The last two rows, 4242 and 0, stand for numbers without a text of their own: the fallback
  // puts the number in the message, as in "erreur système n° 4242", and the kind is Io.
  const Case cases[] = {
      {ENOENT, ErrorKind::NotFound, "fichier ou dossier introuvable"},
      {ENOTDIR, ErrorKind::NotFound, "n'est pas un dossier"},
      {EACCES, ErrorKind::PermissionDenied, "permission refusée"},
      {EPERM, ErrorKind::PermissionDenied, "opération non permise"},
      {EROFS, ErrorKind::PermissionDenied, "système de fichiers en lecture seule"},
      {EEXIST, ErrorKind::DestinationOccupied, "le fichier existe déjà"},
      {ENOSPC, ErrorKind::Io, "plus d'espace libre sur le disque"},
      {EDQUOT, ErrorKind::Io, "quota de disque dépassé"},
      {EXDEV, ErrorKind::Io, "déplacement impossible d'un système de fichiers à un autre"},
      {EISDIR, ErrorKind::Io, "est un dossier"},
      {ENOTEMPTY, ErrorKind::Io, "le dossier n'est pas vide"},
      {ENAMETOOLONG, ErrorKind::Io, "nom de fichier trop long"},
      {ELOOP, ErrorKind::Io, "trop de liens symboliques à suivre"},
      {EBUSY, ErrorKind::Io, "fichier ou dossier occupé"},
      {ETXTBSY, ErrorKind::Io, "fichier exécutable en cours d'utilisation"},
      {EIO, ErrorKind::Io, "erreur d'entrée-sortie du disque"},
      {EMFILE, ErrorKind::Io, "trop de fichiers ouverts par le programme"},
      {ENFILE, ErrorKind::Io, "trop de fichiers ouverts sur le système"},
      {EINVAL, ErrorKind::Io, "argument invalide"},
      {EFBIG, ErrorKind::Io, "fichier trop volumineux"},
      {EWOULDBLOCK, ErrorKind::Io, "ressource momentanément indisponible"},
      {ENOTSUP, ErrorKind::Io, "opération non prise en charge"},
      {ENOTCONN, ErrorKind::Io, "système de fichiers déconnecté"},
      {4242, ErrorKind::Io, "erreur système n° 4242"},
      {0, ErrorKind::Io, "erreur système n° 0"},
  };
  for (const Case& c : cases) {
    const EngineError error = error_from_errno(c.err);
    // The errno is streamed because a failed comparison would not tell which row it came from.
    EXPECT_EQ(error.kind, c.kind) << c.err;
    EXPECT_EQ(error.detail, c.detail) << c.err;
    EXPECT_EQ(describe_errno(c.err), c.detail) << c.err;
  }
}

// The sweep covers 1 to 199, so it also meets numbers that belong to no row of the table above.
TEST(SystemErrorTest, NoErrnoValueShowsTheSystemsEnglishText) {
  // Under the C locale of the tests strerror is English: none of it may come through.
  for (int err = 1; err < 200; ++err) {
    // strerror may reuse its buffer on a later call, so its text is copied before describe_errno
    // runs.
    const std::string english = std::strerror(err);
    EXPECT_NE(describe_errno(err), english) << err;
    // An empty text would pass the inequality above, hence the separate check.
    EXPECT_FALSE(describe_errno(err).empty()) << err;
  }
}

}  // namespace
}  // namespace clarova::platform
