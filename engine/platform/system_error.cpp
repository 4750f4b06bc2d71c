// The French description of each errno a file organiser meets, and its EngineError.
#include "engine/platform/system_error.hpp"

#include <cerrno>
#include <string_view>

#include "engine/base/message.hpp"

namespace clarova::platform {

namespace {

// The French text of the errno values a file organiser meets; nullptr for the others.
const char* french_text(int err) {
  // Each text is a string literal, so the returned pointer stays valid. Aliases such as
  // EWOULDBLOCK get no case of their own, because two labels of equal value do not compile.
  switch (err) {
    case ENOENT: return "fichier ou dossier introuvable";
    case EACCES: return "permission refusée";
    case EPERM: return "opération non permise";
    case EEXIST: return "le fichier existe déjà";
    case ENOSPC: return "plus d'espace libre sur le disque";
    case EDQUOT: return "quota de disque dépassé";
    case EROFS: return "système de fichiers en lecture seule";
    case EXDEV: return "déplacement impossible d'un système de fichiers à un autre";
    case ENOTDIR: return "n'est pas un dossier";
    case EISDIR: return "est un dossier";
    case ENOTEMPTY: return "le dossier n'est pas vide";
    case ENAMETOOLONG: return "nom de fichier trop long";
    case ELOOP: return "trop de liens symboliques à suivre";
    case EBUSY: return "fichier ou dossier occupé";
    case ETXTBSY: return "fichier exécutable en cours d'utilisation";
    case EIO: return "erreur d'entrée-sortie du disque";
    case EMFILE: return "trop de fichiers ouverts par le programme";
    case ENFILE: return "trop de fichiers ouverts sur le système";
    case EINVAL: return "argument invalide";
    case EFBIG: return "fichier trop volumineux";
    case EMLINK: return "trop de liens";
    case EBADF: return "descripteur de fichier invalide";
    case EAGAIN: return "ressource momentanément indisponible";  // also EWOULDBLOCK
    case EINTR: return "appel système interrompu";
    case ENOMEM: return "mémoire insuffisante";
    case ENODEV: return "périphérique introuvable";
    case ENXIO: return "périphérique ou adresse introuvable";
    case ESTALE: return "référence de fichier périmée";
    case ENOTCONN: return "système de fichiers déconnecté";
    case ETIMEDOUT: return "délai d'attente dépassé";
    case EOVERFLOW: return "valeur trop grande";
    case EOPNOTSUPP: return "opération non prise en charge";  // also ENOTSUP
    case ENOSYS: return "fonction non prise en charge par le système";
    case E2BIG: return "liste d'arguments trop longue";
    case ENOEXEC: return "format de programme non reconnu";
    default: return nullptr;
  }
}

}  // namespace

// Takes the code as an argument instead of reading errno, which also suits posix_spawnp, whose
// error is its return value. A code outside the table keeps its number in the text: 9999 gives
// "erreur système n° 9999".
std::string describe_errno(int err) {
  if (const char* text = french_text(err)) return text;
  return fill("erreur système n° {}", {std::to_string(err)});
}

// The variant is coarser than the text: several codes share one variant, and the description still
// tells them apart. Callers must save errno before any call that may change it, as
// OperationLock::acquire does around close.
EngineError error_from_errno(int err) {
  switch (err) {
    case ENOENT:
    // With ENOTDIR, part of the path is not a folder, so nothing can exist beneath it.
    // TreeWalk::open on a regular file also lands here, with the text "n'est pas un dossier".
    case ENOTDIR: return EngineError::not_found(describe_errno(err));
    case EACCES:
    case EPERM:
    case EROFS: return EngineError::permission_denied(describe_errno(err));
    case EEXIST: return EngineError::occupied(describe_errno(err));
    // Codes with their own text still arrive here, such as ENOSPC or ENOTEMPTY. So does ELOOP,
    // which open gives when O_NOFOLLOW meets a symbolic link.
    default: return EngineError::io(describe_errno(err));
  }
}

}  // namespace clarova::platform
