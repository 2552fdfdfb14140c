#include "fichier_ajout.h"

#include <cerrno>
#include <climits>
#include <string>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>

namespace {

int code_ou_eio() {
    return errno != 0 ? errno : EIO;
}

// The path as Windows names files: UTF-16 from the UTF-8 the program's paths are in. Empty when
// the bytes are not UTF-8.
std::wstring chemin_large(const std::string& chemin) {
    if (chemin.empty() || chemin.size() > INT_MAX)
        return {};
    const int taille = static_cast<int>(chemin.size());
    const int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, chemin.data(), taille, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring large(static_cast<size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, chemin.data(), taille, large.data(), n);
    return large;
}

int ouvrir(const std::wstring& chemin, int options) {
    errno = 0;
    return ::_wopen(chemin.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT | options, _S_IREAD | _S_IWRITE);
}

// Windows refuses to open a folder as it refuses a forbidden file: a folder in the file's place
// is told as such, as on POSIX systems.
int code_ouverture(const std::wstring& chemin) {
    const int code = code_ou_eio();
    if (code == EACCES) {
        const DWORD attributs = ::GetFileAttributesW(chemin.c_str());
        if (attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return EISDIR;
    }
    return code;
}

} // namespace

// A file held open here keeps a deleted log's name, and hides the deletion, until it is closed:
// the log is opened for each append and closed after it, so that a deleted or moved log is told
// at the next line.
int Fichier_ajout::ouvrir(bool neuf) noexcept {
    fermer();
    try {
        const std::wstring large = chemin_large(chemin_);
        if (large.empty())
            return chemin_.empty() ? ENOENT : EINVAL;
        const int fd = ::ouvrir(large, neuf ? _O_CREAT | _O_TRUNC : 0);
        if (fd < 0)
            return code_ouverture(large);
        poignee_ = fd;
        return 0;
    } catch (...) {
        return ENOMEM;
    }
}

bool Fichier_ajout::toujours_le_journal() const noexcept {
    return false;
}

int Fichier_ajout::ecrire(const std::string& texte) noexcept {
    const int fd = static_cast<int>(poignee_);
    poignee_ = ferme;
    errno = 0;
    const __int64 avant = ::_lseeki64(fd, 0, SEEK_END);
    if (avant < 0) {
        const int code = code_ou_eio();
        ::_close(fd);
        return code;
    }
    size_t ecrits = 0;
    int code = 0;
    while (ecrits < texte.size()) {
        const size_t reste = texte.size() - ecrits;
        errno = 0;
        const int n =
            ::_write(fd, texte.data() + ecrits, static_cast<unsigned>(reste < INT_MAX ? reste : INT_MAX));
        if (n > 0) {
            ecrits += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else {
            code = n == 0 ? ENOSPC : code_ou_eio();
            break;
        }
    }
    if (code != 0) {
        // The error to report is the write's; a failed cut-back has nothing better to say.
        if (::_chsize_s(fd, avant) != 0) {
        }
        ::_close(fd);
        return code;
    }
    errno = 0;
    if (::_close(fd) != 0) {
        code = code_ou_eio();
        try {
            const int reprise = ::ouvrir(chemin_large(chemin_), 0);
            if (reprise >= 0) {
                if (::_chsize_s(reprise, avant) != 0) {
                }
                ::_close(reprise);
            }
        } catch (...) {
        }
        return code;
    }
    return 0;
}

void Fichier_ajout::fermer() noexcept {
    if (!ouvert())
        return;
    ::_close(static_cast<int>(poignee_));
    poignee_ = ferme;
}
