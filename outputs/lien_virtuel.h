#pragma once
// The symbolic link that publishes the listener's end of the virtual port.
#include <QString>

// Makes `lien` a symbolic link to `cible`. The only thing ever replaced is a stale link of
// ours: a symbolic link into /dev/pts/ whose entry no longer exists (left by a run that did
// not end cleanly). A regular file, a folder, any other link, or a link to a pseudo-terminal
// still in service stays as it is. Empty on success, otherwise the message for the operator.
QString publier_lien(const QString& lien, const QString& cible);

// Removes `lien` only while it still leads to `cible`: what someone put there since is kept.
void retirer_lien(const QString& lien, const QString& cible);
