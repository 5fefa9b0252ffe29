/*
 * Checks, before any timing, that the library's table and the baseline hold the same articles
 * after each kind of case, in both login orders. Each check fills its own tables through
 * Operations.h and compares their login-order walks against lists built straight from the users.
 * Verifier answers the first discrepancy as text, or empty when both sides agree.
 */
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

    // The login becomes bytes, so equality compares its contents.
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
    // With six users, debut 1 and pas 2 give users 1, 3 and 5, numbered 2, 4 and 6.
    for (size_t i = debut; i < utilisateurs.size(); i += pas) contenu.emplace_back(quint32(i + 1), utilisateurs[i]);
    return contenu;
}

template <class Cote>
std::string VerifierCote(TOrdreLogins ordre, const TJeu& jeu, const TJeu& petit, const std::string& cote) {
    const TListeUtilisateurs& utilisateurs = jeu.Croissants;
    // Each check gets a table of its own, so no check sees another's changes.
    Cote lecture(ordre), suppression(ordre), annulationPetite(ordre), annulationGrande(ordre), melangee(ordre);
    for (Cote* table : {&lecture, &suppression, &annulationGrande}) Remplir(*table, utilisateurs);
    Remplir(annulationPetite, petit.Croissants);
    if (Contenu(lecture) != Attendu(utilisateurs)) return cote + ": walked, not as filled";
    for (const TypeUtilisateurBanc& cle : jeu.Melanges)
        if (lecture.Chercher(cle) != quint32(cle.Entier + 1)) return cote + ": a login found the wrong article";
    TypeUtilisateurBanc inconnu;
    inconnu.Login = QStringLiteral("utilisateur.inconnu");
    if (lecture.Chercher(inconnu) != 0) return cote + ": an unknown login was found";

    // Shuffled, user k of the shuffle is numbered k + 1, and the walk still
    // goes by login.
    Remplir(melangee, jeu.Melanges);
    // Every placeholder slot gets overwritten, because Entier indexes the slot and the walk goes
    // by login.
    std::vector<TEmpreinte> attendu(utilisateurs.size(), TEmpreinte(0, TypeUtilisateurBanc()));
    for (size_t k = 0; k < jeu.Melanges.size(); ++k)
        attendu[size_t(jeu.Melanges[k].Entier)] = TEmpreinte(quint32(k + 1), jeu.Melanges[k]);
    if (Contenu(melangee) != attendu) return cote + ": filled in shuffled order, walked out of order";

    SupprimerUnSurDeux(suppression, utilisateurs);
    std::vector<quint32> libres;
    // The size checked is even, so the last article stays live and no trimming removes freed
    // numbers; they stay 1, 3, 5 and so on, in ascending order.
    for (size_t i = 0; i < utilisateurs.size(); i += 2) libres.push_back(quint32(i + 1));
    if (suppression.NombreArticles() != quint32(utilisateurs.size() / 2) || suppression.NumerosLibres() != libres ||
        Contenu(suppression) != Attendu(utilisateurs, 1, 2))
        return cote + ": deleting every other article left something else";
    Recreer(suppression, utilisateurs);
    if (Contenu(suppression) != Attendu(utilisateurs)) return cote + ": created again, not as before";

    // The small table has exactly kChangements articles, so the inner level changes every one of
    // them.
    TransactionAnnulee(annulationPetite, kChangements);
    TransactionAnnulee(annulationGrande, kChangements);
    if (Contenu(annulationPetite) != Attendu(petit.Croissants) || Contenu(annulationGrande) != Attendu(utilisateurs))
        return cote + ": the rollback did not give the articles back";
    return {};
}

}  // namespace

std::string Verifier(const TBanc& banc) {
    const TJeu& jeu = banc.Jeux.at(kTailles[1]);
    const TJeu& petit = banc.Jeux.at(kTailles[0]);
    for (const auto& [nom, ordre] : {std::pair<const char*, TOrdreLogins>{"collation", TOrdreLogins::Collation},
                                     std::pair<const char*, TOrdreLogins>{"bytes", TOrdreLogins::Octets}}) {
        // The library is checked first, then the baseline, collation before bytes; the first
        // discrepancy ends the checks.
        std::string ecart = VerifierCote<TCoteProjet>(ordre, jeu, petit, std::string("the library, ") + nom);
        if (ecart.empty()) ecart = VerifierCote<TCoteReference>(ordre, jeu, petit, std::string("the baseline, ") + nom);
        if (!ecart.empty()) return ecart;
    }
    return {};
}
