#pragma once
// Links that leave the program (help pages, the update window): only an
// http, https or mailto URL from its first character is handed to the
// desktop; anything else does nothing. The opener is replaceable, so that
// tests see what would be opened instead of opening it.

#include <QDesktopServices>
#include <QString>
#include <QUrl>

#include <functional>

using TOuvreurLien = std::function<bool(const QUrl& lien)>;

inline TOuvreurLien& OuvreurLienExterne() {
    static TOuvreurLien ouvreur = [](const QUrl& lien) { return QDesktopServices::openUrl(lien); };
    return ouvreur;
}

inline bool LienExterneAutorise(const QString& texte) {
    const QUrl lien(texte, QUrl::StrictMode);
    const QString schema = lien.scheme().toLower();
    const bool web = (schema == u"http" || schema == u"https") && !lien.host().isEmpty();
    const bool courriel = schema == u"mailto" && !lien.path().isEmpty();
    // The scheme must open the text: no blank nor anything else before it.
    return lien.isValid() && (web || courriel) && texte.startsWith(lien.scheme(), Qt::CaseInsensitive);
}

// True when the link was allowed and handed to the desktop.
inline bool OuvrirLienExterne(const QString& texte) {
    if (!LienExterneAutorise(texte)) return false;
    const TOuvreurLien& ouvreur = OuvreurLienExterne();
    return ouvreur && ouvreur(QUrl(texte, QUrl::StrictMode));
}
