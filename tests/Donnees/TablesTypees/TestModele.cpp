// Random sequences of changes, nested levels and refusals, played on a table
// and on a plain reference model side by side; after each step the two must
// agree on the contents, the numbering, the statuses and every index order.

#include "Donnees/TableFiches.h"

#include "Donnees/Tables/IndexCreation.h"
#include "Donnees/Tables/StatutXi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <tuple>
#include <vector>

using namespace fiches;

namespace {

using TypeArticles = std::map<quint32, TypeFiche>;

// The reference: the live articles by number and one copy per level asked for.
struct TModele {
    TypeArticles Articles;
    std::vector<TypeArticles> Pile;

    // Freed numbers are reused lowest first: the next number is the lowest
    // one not in use.
    quint32 NumeroSuivant() const {
        quint32 n = 1;
        for (const auto& [numero, fiche] : Articles) {
            if (numero != n) break;
            ++n;
        }
        return n;
    }
    // The free numbers: the gaps below the highest live number.
    QList<quint32> Libres() const {
        QList<quint32> libres;
        const quint32 plusHaut = Articles.empty() ? 0 : Articles.rbegin()->first;
        for (quint32 n = 1; n < plusHaut; ++n)
            if (!Articles.count(n)) libres.append(n);
        return libres;
    }
    // Another article than sauf with this name (ignoring case) or, among the
    // active ones, this code.
    bool NomPris(const TypeFiche& fiche, quint32 sauf) const {
        for (const auto& [numero, autre] : Articles)
            if (numero != sauf && autre.Nom.compare(fiche.Nom, Qt::CaseInsensitive) == 0) return true;
        return false;
    }
    bool CodePris(const TypeFiche& fiche, quint32 sauf) const {
        if (!fiche.Actif) return false;
        for (const auto& [numero, autre] : Articles)
            if (numero != sauf && autre.Actif && autre.Code == fiche.Code) return true;
        return false;
    }
    // The hook that refuses a creation or modification, in the table's hook order.
    const THookXi* Refusant(const TXiFiches& table, const TypeFiche& fiche, quint32 sauf) const {
        if (NomPris(fiche, sauf)) return table.FParNom;
        if (fiche.Valeur < 0) return table.FRefus;
        if (CodePris(fiche, sauf)) return table.FParCodeActif;
        return nullptr;
    }

    // Each index's expected order: the articles it holds, by key then number.
    template <class Cle>
    QList<quint32> Ordre(bool (*garde)(const TypeFiche&), Cle cle) const {
        std::vector<std::pair<decltype(cle(TypeFiche())), quint32>> entrees;
        for (const auto& [numero, fiche] : Articles)
            if (garde(fiche)) entrees.emplace_back(cle(fiche), numero);
        std::sort(entrees.begin(), entrees.end());
        QList<quint32> ordre;
        for (const auto& entree : entrees) ordre.append(entree.second);
        return ordre;
    }
};

bool Tous(const TypeFiche&) { return true; }
bool Actifs(const TypeFiche& f) { return f.Actif; }
bool Inactifs(const TypeFiche& f) { return !f.Actif; }

class TJeu {
public:
    TJeu(quint32 graine, const TypeOptionsDynamiques& options) : FAlea(graine), FTable(options) {}

    void Jouer(qint32 pas) {
        for (qint32 i = 0; i < pas; ++i) {
            SCOPED_TRACE(i);
            Pas();
            Verifier(Tirer(3) == 0);
            if (::testing::Test::HasFatalFailure() || ::testing::Test::HasNonfatalFailure()) return;
        }
        while (!FModele.Pile.empty()) Tirer(2) ? Commit() : Rollback();
        Verifier(true);
    }

private:
    quint32 Tirer(quint32 n) { return FAlea() % n; }

    // Names from a small pool, some differing only by case, so that the
    // unique indexes meet clashes.
    TypeFiche Aleatoire() {
        static const char* const noms[] = {"ab", "Ab", "cd", "ef", "EF", "gh", "ij", "kl", "mn", "op",
                                           "qr", "st", "uv", "wx", "yz", "ba", "dc", "fe", "hg", "ji"};
        TypeFiche fiche;
        fiche.Nom = QString::fromLatin1(noms[Tirer(std::size(noms))]) + QString::number(Tirer(3));
        fiche.Code = qint32(Tirer(12));
        fiche.Groupe = qint32(Tirer(4));
        fiche.Actif = Tirer(2) == 0;
        fiche.Protege = Tirer(8) == 0;
        fiche.Valeur = Tirer(10) == 0 ? -1 : qint32(Tirer(100));
        return fiche;
    }
    // Now and then a number that names no article.
    quint32 NumeroAuHasard() {
        const quint32 plusHaut = FModele.Articles.empty() ? 0 : FModele.Articles.rbegin()->first;
        return Tirer(plusHaut + 2);
    }

    void Pas() {
        const quint32 choix = Tirer(100);
        if (choix < 35)
            Creer();
        else if (choix < 60)
            Modifier();
        else if (choix < 80)
            Supprimer();
        else if (choix < 88) {
            if (FModele.Pile.size() < 5) {
                FTable.InitTrans();
                FModele.Pile.push_back(FModele.Articles);
            }
        } else if (choix < 93) {
            if (!FModele.Pile.empty()) Commit();
        } else if (choix < 99) {
            if (!FModele.Pile.empty()) Rollback();
        } else {
            FTable.Vider();
            FModele.Articles.clear();
        }
    }

    void Creer() {
        const TypeFiche fiche = Aleatoire();
        const THookXi* refusant = FModele.Refusant(FTable, fiche, 0);
        const quint32 attendu = refusant ? 0 : FModele.NumeroSuivant();
        EXPECT_EQ(FTable.Creer(fiche), attendu);
        EXPECT_EQ(FTable.Statut(), refusant ? StatutXi::CreationRefusee : StatutXi::Cree);
        EXPECT_EQ(FTable.HookRefusant(), refusant);
        if (!refusant) FModele.Articles[attendu] = fiche;
    }

    void Modifier() {
        const quint32 numero = NumeroAuHasard();
        const auto it = FModele.Articles.find(numero);
        TypeFiche fiche = Aleatoire();
        if (it != FModele.Articles.end() && Tirer(2)) {
            // One field only: the key of some indexes stays.
            fiche = it->second;
            switch (Tirer(4)) {
                case 0: fiche.Valeur = Tirer(6) ? qint32(Tirer(100)) : -1; break;
                case 1: fiche.Groupe = qint32(Tirer(4)); break;
                case 2: fiche.Actif = !fiche.Actif; break;
                default: fiche.Protege = !fiche.Protege; break;
            }
        }
        const bool existe = it != FModele.Articles.end();
        const THookXi* refusant = existe ? FModele.Refusant(FTable, fiche, numero) : nullptr;
        EXPECT_EQ(FTable.Modifier(numero, fiche), existe && !refusant);
        EXPECT_EQ(FTable.Statut(), !existe    ? StatutXi::ModificationInexistant
                                   : refusant ? StatutXi::ModificationRefusee
                                              : StatutXi::Fait);
        EXPECT_EQ(FTable.HookRefusant(), refusant);
        if (existe && !refusant) it->second = fiche;
    }

    void Supprimer() {
        const quint32 numero = NumeroAuHasard();
        const auto it = FModele.Articles.find(numero);
        const bool existe = it != FModele.Articles.end();
        const bool refuse = existe && it->second.Protege;
        EXPECT_EQ(FTable.Supprimer(numero), existe && !refuse);
        EXPECT_EQ(FTable.Statut(), !existe  ? StatutXi::SuppressionInexistant
                                   : refuse ? StatutXi::SuppressionRefusee
                                            : StatutXi::Fait);
        EXPECT_EQ(FTable.HookRefusant(), refuse ? FTable.FRefus : nullptr);
        if (existe && !refuse) FModele.Articles.erase(it);
    }

    void Commit() {
        FTable.Commit();
        FModele.Pile.pop_back();
    }
    void Rollback() {
        FTable.Rollback();
        FModele.Articles = FModele.Pile.back();
        FModele.Pile.pop_back();
    }

    // The contents always; the indexes only now and then, so that
    // non-unique articles also pile up pending across several changes.
    void Verifier(bool avecIndex) {
        const TypeArticles& articles = FModele.Articles;
        ASSERT_EQ(FTable.NombreArticles(), quint32(articles.size()));
        QList<quint32> numeros;
        for (const auto& [numero, fiche] : articles) numeros.append(numero);
        EXPECT_EQ(FTable.ListeNumeros(), numeros);
        EXPECT_EQ(FTable.NumerosLibres().Items(), FModele.Libres());
        const quint32 plusHaut = numeros.isEmpty() ? 0 : numeros.last();
        for (quint32 n = 0; n <= plusHaut + 1; ++n) {
            TypeFiche lue;
            const auto it = articles.find(n);
            EXPECT_EQ(FTable.Lire(n, lue), it != articles.end());
            EXPECT_EQ(lue, it != articles.end() ? it->second : TypeFiche()) << n;
        }
        EXPECT_EQ(FTable.EnTransaction(), !FModele.Pile.empty());
        if (FModele.Pile.empty()) {
            EXPECT_EQ(FTable.AllocateurArticles().NbElemsAlloues(), qint32(articles.size()));
            EXPECT_EQ(FTable.AllocateurBackups().NbElemsAlloues(), 0);
            EXPECT_EQ(FTable.FRefus->FNiveaux, 0);
        }
        if (!avecIndex) return;

        VerifierIndex(FTable.IndexCreation(), numeros);
        VerifierIndex(*FTable.FParNom, FModele.Ordre(&Tous, [](const TypeFiche& f) { return f.Nom.toLower(); }));
        VerifierIndex(*FTable.FParGroupe, FModele.Ordre(&Tous, [](const TypeFiche& f) { return f.Groupe; }));
        VerifierIndex(*FTable.FParCodeActif, FModele.Ordre(&Actifs, [](const TypeFiche& f) { return f.Code; }));
        VerifierIndex(*FTable.FParGroupeInactif, FModele.Ordre(&Inactifs, [](const TypeFiche& f) {
            return std::make_pair(f.Groupe, f.Code);
        }));
    }

    void VerifierIndex(TIndexXi& index, const QList<quint32>& ordre) {
        SCOPED_TRACE(index.ToString().toStdString());
        EXPECT_EQ(index.ListeNumeros(), ordre);
        EXPECT_EQ(index.NombreArticles(), ordre.size());
        for (qint32 rang = 1; rang <= ordre.size(); ++rang) {
            EXPECT_EQ(index.NumeroAuRang(rang), ordre[rang - 1]);
            EXPECT_EQ(index.RangDuNumero(ordre[rang - 1]), rang);
        }
        EXPECT_EQ(index.NumeroAuRang(qint32(ordre.size()) + 1), 0u);
        for (const auto& [numero, fiche] : FModele.Articles) {
            if (!ordre.contains(numero)) {
                EXPECT_EQ(index.RangDuNumero(numero), 0);
            }
        }
    }

    std::mt19937 FAlea;
    TXiFiches FTable;
    TModele FModele;
};

}  // namespace

// Half the sequences run with the index checks on, which verify the whole
// order around every insertion and merge.
TEST(Modele, SequencesAleatoires) {
    for (quint32 graine = 1; graine <= 24; ++graine) {
        SCOPED_TRACE(graine);
        TypeOptionsDynamiques options;
        options.ControleIndex = graine % 2 == 0;
        TJeu jeu(graine, options);
        jeu.Jouer(400);
        if (HasFailure()) return;
    }
}
