/*
 * Keeps one hive in a file. Reads load and parse the whole file through Charger; writes go through
 * Modifier, which takes a lock file beside the hive, reloads the file under it, applies the change
 * and replaces the file through QSaveFile. Failures become the registry's error numbers, most of
 * them reported as failing to open the key.
 */
#include "Plateforme/Registre/RucheIni.h"

#include "Plateforme/Registre/ContenuRuche.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {
// Other processes hold the lock only for one read and one rewrite.
constexpr int kAttenteVerrouMs = 5000;
}  // namespace

TRucheIni::TRucheIni(const QString& fichier) : FFichier(fichier) {}

qint32 TRucheIni::Charger(TContenuRuche& contenu) const {
    QFile fichier(FFichier);
    // No file yet is an empty hive, not an error; contenu is reset in case it held something.
    if (!fichier.exists()) {
        contenu = TContenuRuche();
        return 0;
    }
    if (!fichier.open(QIODevice::ReadOnly)) return CodesRegistre::AccesRefuse;
    // Checked before reading, so an oversized file is never loaded; the check on the text covers a
    // file that grew meanwhile.
    if (fichier.size() > kTailleMax) return CodesRegistre::RucheCorrompue;
    const QByteArray texte = fichier.readAll();
    if (fichier.error() != QFileDevice::NoError) return CodesRegistre::AccesRefuse;
    if (texte.size() > kTailleMax || !contenu.Analyser(texte)) return CodesRegistre::RucheCorrompue;
    return 0;
}

template <class F>
qint32 TRucheIni::Modifier(F&& changement) {
    // The folder must exist before the lock file can be made in it.
    if (!QDir().mkpath(QFileInfo(FFichier).absolutePath())) return CodesRegistre::AccesRefuse;
    QLockFile verrou(FFichier + QStringLiteral(".verrou"));
    // LockFailedError means another process held the lock for the whole wait; any other failure,
    // such as an unwritable folder, is access refused.
    if (!verrou.tryLock(kAttenteVerrouMs))
        return verrou.error() == QLockFile::LockFailedError ? CodesRegistre::Occupe : CodesRegistre::AccesRefuse;

    TContenuRuche contenu;
    // Reloading under the lock picks up what other processes wrote meanwhile; a corrupt file
    // returns here, before anything is written over it.
    if (const qint32 code = Charger(contenu)) return code;
    if (const qint32 code = changement(contenu)) return code;

    QSaveFile fichier(FFichier);
    if (!fichier.open(QIODevice::WriteOnly)) return CodesRegistre::AccesRefuse;
    const QByteArray texte = contenu.Texte();
    // QSaveFile writes a temporary file and renames it on commit; after a short write or a failed
    // commit the old file stays.
    if (fichier.write(texte) != texte.size() || !fichier.commit()) return CodesRegistre::AccesRefuse;
    return 0;
}

TResultatRegistre TRucheIni::Lire(const QString& cle, const QString& nom, TValeurRegistre& valeur) {
    TContenuRuche contenu;
    if (const qint32 code = Charger(contenu)) return TResultatRegistre::Cle(code);
    // A missing key and a missing value give the same number at different steps.
    if (!contenu.CleExiste(cle)) return TResultatRegistre::Cle(CodesRegistre::Introuvable);
    const TValeurRegistre* trouvee = contenu.Valeur(cle, nom);
    if (!trouvee) return TResultatRegistre::Valeur(CodesRegistre::Introuvable);
    valeur = *trouvee;
    return {};
}

TResultatRegistre TRucheIni::Ecrire(const QString& cle, const QString& nom, const TValeurRegistre& valeur) {
    // Failing to write the file is failing to open the key for writing.
    const qint32 code = Modifier([&](TContenuRuche& contenu) {
        contenu.Ecrire(cle, nom, valeur);
        return 0;
    });
    return code ? TResultatRegistre::Cle(code) : TResultatRegistre();
}

TResultatRegistre TRucheIni::Detruire(const QString& cle) {
    // The root of a hive cannot be deleted.
    if (TContenuRuche::NormaliserChemin(cle).isEmpty()) return TResultatRegistre::Cle(CodesRegistre::AccesRefuse);
    const qint32 code = Modifier([&](TContenuRuche& contenu) {
        // Nothing removed answers Introuvable, so Modifier does not rewrite the file.
        return contenu.Detruire(cle) ? 0 : CodesRegistre::Introuvable;
    });
    return code ? TResultatRegistre::Cle(code) : TResultatRegistre();
}
