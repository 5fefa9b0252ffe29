// Results by class name: the library finds the class from the name on the
// stream; the hand-written side knows its two classes and compares bytes.

#include "Cas.h"

#include <QByteArrayView>

namespace {

// These are the class names the hand-written side writes. kNil alone stands for a missing result
// and is followed by no count.
constexpr QByteArrayView kNil("NIL");
constexpr QByteArrayView kResultat("TRESULTAT");
constexpr QByteArrayView kErreur("TERREUR");

// The class name as an upper-cased text, the count of children, each child,
// then an error's message.
void EcrireResultatLE(TEcrivainLE& ecrivain, IResultat* resultat) {
    if (!resultat) {
        ecrivain.TexteUtf8(kNil);
        return;
    }
    const bool erreur = resultat->EstErreur();
    ecrivain.TexteUtf8(erreur ? kErreur : kResultat);
    // Children are written recursively before an error's message, so the bytes of a subtree always
    // precede its parent's message.
    const TableauResultats enfants = resultat->GetResultats();
    ecrivain.Entier(qint32(enfants.size()));
    for (const Ref<IResultat>& enfant : enfants) EcrireResultatLE(ecrivain, enfant.get());
    if (erreur) ecrivain.Texte(resultat->GetMessage());
}

Ref<IResultat> LireResultatLE(TLecteurLE& lecteur) {
    // The view points into the reader's buffer, and it is compared at once, before any further
    // read.
    const QByteArrayView nom = lecteur.TexteUtf8();
    if (nom == kNil) return {};
    const bool erreur = nom == kErreur;
    // Any other name throws instead of being skipped, since the bytes after it could not be
    // parsed.
    if (!erreur && nom != kResultat) throw std::runtime_error("unknown class name");
    const qint32 nombre = lecteur.Entier();
    TableauResultats enfants;
    // This follows the writer's order: the children, then the message, then the object built and
    // the children attached to it.
    for (qint32 i = 0; i < nombre; ++i) enfants.append(LireResultatLE(lecteur));
    Ref<IResultat> resultat;
    if (erreur) {
        QString message;
        lecteur.Texte(message);
        resultat = NouvelleErreur(message);
    } else {
        resultat = NouveauResultat();
    }
    for (const Ref<IResultat>& enfant : enfants) resultat->AjouterResultat(enfant);
    return resultat;
}

bool MemeArbre(IResultat* a, IResultat* b) {
    // Two nulls match, and a null against a non-null does not.
    if (!a || !b) return a == b;
    // Messages are compared for plain results too, not only for errors.
    if (a->EstErreur() != b->EstErreur() || a->GetMessage() != b->GetMessage()) return false;
    const TableauResultats enfantsA = a->GetResultats();
    const TableauResultats enfantsB = b->GetResultats();
    if (enfantsA.size() != enfantsB.size()) return false;
    for (qsizetype i = 0; i < enfantsA.size(); ++i)
        if (!MemeArbre(enfantsA[i].get(), enfantsB[i].get())) return false;
    return true;
}

class TCasResultat : public TCas {
public:
    TCasResultat(std::string nom, Ref<IResultat> resultat) : TCas(std::move(nom)), FSource(std::move(resultat)) {}

protected:
    void EcrireProjet(TFormatterBanc& formatter) override { formatter.EcrireObjet(FSource.get()); }
    void EcrireReference(TEcrivainLE& ecrivain) override { EcrireResultatLE(ecrivain, FSource.get()); }
    // The previous object is freed when the new one replaces it, on both sides.
    void LireProjet(TFormatterBanc& formatter) override { FLuProjet = formatter.LireObjet(); }
    void LireReference(TLecteurLE& lecteur) override { FLuReference = LireResultatLE(lecteur); }
    bool LuFidele(TCote cote) const override {
        // The library reads an IInterface, which EnResultat converts. A read that yields no
        // IResultat fails the check.
        const Ref<IResultat> lu = cote == TCote::Projet ? EnResultat(FLuProjet) : FLuReference;
        return lu && MemeArbre(lu.get(), FSource.get());
    }

private:
    Ref<IResultat> FSource;
    Ref<IInterface> FLuProjet;
    Ref<IResultat> FLuReference;
};

}  // namespace

// The result tree is kept as the source of every write and as the model for LuFidele.
std::unique_ptr<TCas> CasResultat(std::string nom, Ref<IResultat> resultat) {
    return std::make_unique<TCasResultat>(std::move(nom), std::move(resultat));
}
