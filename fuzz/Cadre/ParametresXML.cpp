// The settings file over arbitrary bytes: loaded as at start-up (a file that
// cannot be parsed or has another root is set aside and the defaults are
// used), its elements read as their owners read them, then saved and loaded
// again, which must give the same elements.

#include "Cadre/ParametresXML/PersistanceParametresApplicatif.h"
#include "Cadre/ParametresXML/XMLUtils.h"

#include "Objets/Outils/RepertoireApplication.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The element's text; the XML declaration is not compared, since the
// parser writes it again with other quotes.
QString Texte(const QDomElement& element) {
    QString texte;
    QTextStream flux(&texte);
    element.save(flux, 2);
    return texte;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille) {
    // The program folder of the throwaway environment.
    static const QString dossier = RepertoireApplication() + QStringLiteral("fuzz_parametres/");
    static const QString fichier = dossier + QStringLiteral("RazideZEB.xcfg");
    QDir(dossier).removeRecursively();
    QDir().mkpath(dossier);
    {
        QFile sortie(fichier);
        if (!sortie.open(QIODevice::WriteOnly)) std::abort();
        sortie.write(reinterpret_cast<const char*>(donnees), qint64(taille));
    }
    const Ref<TPersistanceParametresApplicatif> parametres = CreerRef<TPersistanceParametresApplicatif>(fichier);
    const QDomElement racine = parametres->GetRacine();
    if (racine.tagName() != QStringLiteral("ROOT")) std::abort();
    for (const QString& chemin :
         {QStringLiteral("ParametresConnexionServeur/PortTCP"), QStringLiteral("ControleurActiviteUtilisateur/@Actif"),
          QStringLiteral("PARAMETRESSECURITECLIENTSERVEUR/text()")}) {
        LireEntierAvecDefaut(racine, chemin, 0);
        LireBooleenAvecDefaut(racine, chemin, false);
        LireTexteAvecDefaut(racine, chemin, QString());
    }
    if (!parametres->Sauver()) std::abort();
    const Ref<TPersistanceParametresApplicatif> relu = CreerRef<TPersistanceParametresApplicatif>(fichier);
    if (Texte(relu->GetRacine()) != Texte(parametres->GetRacine())) std::abort();
    return 0;
}
