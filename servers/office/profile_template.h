#pragma once
// The LibreOffice profile kept in the user's cache as a template for every server's private
// copy. LibreOffice runs what a profile holds (events, macros, settings), and $XDG_CACHE_HOME
// may point into a directory other users can write: the template is used only while it, its
// directory and every directory on the way are the user's and writable by nobody else, and
// copied only through descriptors, entry by entry, each checked the same way.
#include "platform/files/trusted_place.h"

#include <QString>

#include <optional>

namespace orbelin::office {

class ProfileTemplate {
public:
    // The template directory `path` (made when missing, private to the user). Nothing, after a
    // note on standard error, when it cannot be trusted: the server then starts LibreOffice on a
    // fresh profile of its own.
    static std::optional<ProfileTemplate> Open(const QString& path);

    // Takes the template's lock (`path`.lock), held alone until the descriptor is closed; -1
    // when it cannot be had.
    int TakeLock() const;
    // The template is complete: its first server has started LibreOffice on it.
    bool Ready(const char* readyMark) const;
    // A private copy at `target` (which must not exist). False, after a note, when an entry
    // fails the rule (a link, another user's file, one others may write) or cannot be copied.
    bool CopyTo(const QString& target) const;

private:
    ProfileTemplate(QString path, files::TrustedDirectory parent, files::TrustedDirectory profile);

    QString path_;
    files::TrustedDirectory parent_;
    files::TrustedDirectory profile_;
};

}  // namespace orbelin::office
