/*
 * Gives the base network formatter its out-of-line parts. The default class object accepts no
 * stream. Two constructors exist: one over another formatter's stream and encoding, and one over a
 * file's physical formatter, which is checked and given the format's encoding first. The read and
 * write operations do nothing and leave their outputs null.
 */
#include "Donnees/NetFormat/NetFormatter.h"

#include "Objets/Parametres/ExceptionNet.h"

ORVO_CHAINE_RESSOURCE(NetFormatter, FichierOuvertInvalide, u"Fichier ouvert invalide")

bool TClasseNetFormatter::AccepteFichier(quint16 signature, const QString& extension, IFormatter* formatter) const {
    Q_UNUSED(signature);
    Q_UNUSED(extension);
    Q_UNUSED(formatter);
    return false;
}

namespace {
// The stream of the file's physical file, whose encoding becomes `encodage`.
TStream& FluxFichier(INetFichier& fichier, TEncoding encodage) {
    IFormatter* physique = fichier.GetFormatterFichierReseau();
    // This runs inside the base-class initialiser list, so a missing physical formatter or stream
    // raises before TFormatterAliasCommandes is built on that stream.
    if (!physique || !physique->GetStream())
        throw EExceptionLectureFichier(CreerRef<TErreur>(NetFormatter_RS_FichierOuvertInvalide.Texte()));
    physique->SetEncoding(encodage);
    return *physique->GetStream();
}
}  // namespace

// Uses the other formatter's encoding and stream and raises on errors; FFichier stays null, so
// BaseFichier and CheminFichier give null and empty.
TNetFormatter::TNetFormatter(const TClasseNetFormatter& classe, IFormatter& formatter)
    : TFormatterAliasCommandes(formatter.GetEncoding(), TModeErreur::Exception, *formatter.GetStream()),
      FClasse(classe) {}

// The encoding is asked of the class twice: once for this formatter and once, inside FluxFichier,
// for the physical formatter.
TNetFormatter::TNetFormatter(const TClasseNetFormatter& classe, INetFichier& fichier)
    : TFormatterAliasCommandes(classe.Encodage(), TModeErreur::Exception, FluxFichier(fichier, classe.Encodage())),
      FClasse(classe),
      FFichier(&fichier) {}

bool TNetFormatter::ChercherInterface(const TGUID& iid, void** obj) {
    // This class's two interfaces are looked up before falling back to the base's.
    return ChercherParmi<INetFormatter, INetTranslateurNomNetDonnee>(this, iid, obj) ||
           TFormatterAliasCommandes::ChercherInterface(iid, obj);
}

void TNetFormatter::LireNetDonnee(TCustomNetDonnee*& donnee, Ref<IResultat>& resultat) {
    Q_UNUSED(resultat);
    // A null datum is how callers see a datum the base does not know.
    donnee = nullptr;
}

void TNetFormatter::LireCommande(Possede<TCommandeModification>& commande, Ref<IResultat>& resultat) {
    Q_UNUSED(resultat);
    // The caller's command is emptied, so nothing read is handed back.
    commande = nullptr;
}

void TNetFormatter::EcrireNetDonnee(TCustomNetDonnee* donnee, Ref<IResultat>& resultat) {
    Q_UNUSED(donnee);
    Q_UNUSED(resultat);
}

void TNetFormatter::AjouterCommande(TCommandeModification& commande, Ref<IResultat>& resultat) {
    Q_UNUSED(commande);
    Q_UNUSED(resultat);
}
