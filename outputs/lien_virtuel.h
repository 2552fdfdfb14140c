#pragma once
// The symbolic link that publishes the listener's end of the virtual port.
#include <QString>

// A stale link of ours is a symbolic link to /dev/pts/N left by a run that did not end cleanly
// (killed, crashed): N no longer exists, or N is the pseudo-terminal we now own (a number
// belongs to one pair at a time, so its former owner is gone). Anything else is someone's.

// Removes `lien` when it is a stale link whose pseudo-terminal no longer exists. Called before
// our pair is made, while the number it names is still free.
void reclamer_lien_perime(const QString& lien);

// Makes `lien` a symbolic link to `cible`, our pseudo-terminal. The only thing ever replaced is
// a stale link of ours. A regular file, a folder, any other link, or a link to a pseudo-terminal
// someone else holds stays as it is. Empty on success, otherwise the message for the operator.
QString publier_lien(const QString& lien, const QString& cible);

// Removes `lien` only while it still leads to `cible`: what someone put there since is kept.
void retirer_lien(const QString& lien, const QString& cible);
