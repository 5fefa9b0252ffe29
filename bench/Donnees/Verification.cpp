#include "Verification.h"

#include "Operations.h"

namespace {

// What the checks compare of an article: its number and every field.
struct TEmpreinte {
    quint32 Numero;
    QByteArray Login;
    TypeLoginCrypte LoginCrypte;
    qint32 Entier;
    bool Actif;
    double Date;

    TEmpreinte(quint32 numero, const TypeUtilisateurBanc& u)
        : Numero(numero),
          Login(u.Login.ToAnsiString()),
          LoginCrypte(u.LoginCrypte),
          Entier(u.Entier),
          Actif(u.Actif),
          Date(u.Date) {}
    friend bool operator==(const TEmpreinte&, const TEmpreinte&) = default;
};

// The articles in login order.
template <class Cote>
std::vector<TEmpreinte> Contenu(Cote& cote) {
    std::vector<TEmpreinte> contenu;
    cote.Parcourir([&contenu](quint32 numero, const TypeUtilisateurBanc& u) { contenu.emplace_back(numero, u); });
    return contenu;
}

// User i numbered i + 1, every `pas`-th from `debut`.
std::vector<TEmpreinte> Attendu(const TListeUtilisateurs& utilisateurs, size_t debut = 0, size_t pas = 1) {
    std::vector<TEmpreinte> contenu;
    for (size_t i = debut; i < utilisateurs.size(); i += pas) contenu.emplace_back(quint32(i + 1), utilisateurs[i]);
    return contenu;
}

template <class Cote>
std::string VerifierCote(TTables<Cote>& tables, const TBanc& banc, const std::string& cote) {
    for (Cote* table : {&tables.Lecture, &tables.Suppression, &tables.AnnulationGrande})
        Remplir(*table, banc.Utilisateurs);
    Remplir(tables.AnnulationPetite, banc.Petits);
    if (Contenu(tables.Lecture) != Attendu(banc.Utilisateurs)) return cote + ": walked, not as filled";
    for (const TypeUtilisateurBanc& cle : banc.Cles)
        if (tables.Lecture.Chercher(cle) != quint32(cle.Entier + 1)) return cote + ": a login found the wrong article";
    TypeUtilisateurBanc inconnu;
    inconnu.Login = QStringLiteral("utilisateur.inconnu");
    if (tables.Lecture.Chercher(inconnu) != 0) return cote + ": an unknown login was found";

    SupprimerUnSurDeux(tables.Suppression, banc.Utilisateurs);
    std::vector<quint32> libres;
    for (size_t i = 0; i < banc.Utilisateurs.size(); i += 2) libres.push_back(quint32(i + 1));
    if (tables.Suppression.NombreArticles() != quint32(kNombre / 2) || tables.Suppression.NumerosLibres() != libres ||
        Contenu(tables.Suppression) != Attendu(banc.Utilisateurs, 1, 2))
        return cote + ": deleting every other article left something else";
    Recreer(tables.Suppression, banc.Utilisateurs);
    if (Contenu(tables.Suppression) != Attendu(banc.Utilisateurs)) return cote + ": created again, not as before";

    TransactionAnnulee(tables.AnnulationPetite, kChangements);
    TransactionAnnulee(tables.AnnulationGrande, kChangements);
    if (Contenu(tables.AnnulationPetite) != Attendu(banc.Petits) ||
        Contenu(tables.AnnulationGrande) != Attendu(banc.Utilisateurs))
        return cote + ": the rollback did not give the articles back";
    return {};
}

}  // namespace

std::string Verifier(TBanc& banc) {
    for (const auto& [nom, cotes] : {std::pair<const char*, TCotes*>{"collation", &banc.Collation},
                                     std::pair<const char*, TCotes*>{"bytes", &banc.Octets}}) {
        std::string ecart = VerifierCote(cotes->Projet, banc, std::string("the library, ") + nom);
        if (ecart.empty()) ecart = VerifierCote(cotes->Reference, banc, std::string("the baseline, ") + nom);
        if (!ecart.empty()) return ecart;
    }
    return {};
}
