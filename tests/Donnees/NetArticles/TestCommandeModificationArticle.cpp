// Article modification commands: their layouts on the wire and in the
// journal, decoding on demand, the older journal forms, the replay of a
// journal into another base, and broken input.

#include "Donnees/NetArticles/CommandeModificationArticle.h"

#include "Donnees/Commandes/CommandesEssai.h"
#include "Donnees/Commandes/FormatterAliasCommandes.h"
#include "Donnees/NetBase/NetBaseMemoireEssai.h"
#include "Donnees/Ordres/FormatsOrdres.h"
#include "Objets/Parametres/ExceptionNet.h"

#include <gtest/gtest.h>

#include <QtEndian>

using namespace essai_netbase;


namespace {

constexpr quint32 kAnne = 1;
constexpr quint32 kBob = 2;

QByteArray Cardinal(quint32 valeur) {
    QByteArray octets(4, Qt::Uninitialized);
    qToLittleEndian(valeur, octets.data());
    return octets;
}

// A person's network record: its ident, then its name as a short string of
// 32 UTF-16 units (a count, then the units).
QByteArray ValeurReseau(quint32 ident, const QString& nom) {
    return Cardinal(ident) + EncoderEnregistrement(TypeChaineCourte32(nom));
}
// The size the table's serialiser gives: its record's, padding included,
// not the bytes written.
constexpr qint32 kTailleValeur = qint32(sizeof(TypeNetFicheBase));

// The article a command carries: the object's mark, its ident, the size of
// its network value, the value.
QByteArray Article(quint32 ident, const QString& nom, qint32 taille = kTailleValeur) {
    return Hexa("00") + Cardinal(ident) + Entier32(taille) + ValeurReseau(ident, nom);
}

// After the datum's name: the kind, then the article as one sized stream.
QByteArray ContenuMA(qint32 genre, const QByteArray& article) {
    return Entier32(genre) + Entier32(qint32(article.size())) + article;
}

// In a journal, under the short name; on the wire, under the class name and
// after the order's request (its Synchrone byte).
QByteArray Journal(qint32 genre, const QByteArray& article) {
    return TexteBinaire("MA") + TexteBinaire("TXiPersonnes") + ContenuMA(genre, article);
}
QByteArray Fil(qint32 genre, const QByteArray& article) {
    return TexteBinaire("TCOMMANDEMODIFICATIONARTICLE") + Hexa("00") + TexteBinaire("TXiPersonnes") +
           ContenuMA(genre, article);
}

struct TForme {
    bool Alias;
    TCustomFormatSerialisation* Format;
};
const TForme kJournal{true, &TFSFichierCommandes::Instance()};
const TForme kFil{false, &TFSModeRequete::Instance()};

class CommandesArticles : public ::testing::Test {
protected:
    void SetUp() override {
        base.Ajouter(*base.Xi.Personnes, QStringLiteral("Anne"));
        base.Ajouter(*base.Xi.Personnes, QStringLiteral("Bob"));
    }

    TNetXi& Personnes() { return base.Net->NetTable(0); }
    quint32 Numero(quint32 ident) { return base.Xi.Personnes->NumeroDepuisIdent(ident); }

    static Possede<TBinaryFormatter> Formatter(const TForme& forme, const QByteArray& octets = {},
                                              TModeErreur mode = TModeErreur::Exception) {
        if (forme.Alias) return NouveauFormatter<TFormatterAliasCommandes>(octets, mode);
        return NouveauFormatter<TBinaryFormatter>(octets, mode);
    }
    QByteArray Ecrire(TCommandeModification& commande, const TForme& forme) {
        Possede<TBinaryFormatter> formatter = Formatter(forme);
        formatter->SetContexte(base.Net->ContexteSerialisation().get());
        formatter->WriteInterface(&commande, *forme.Format);
        return Contenu(*formatter);
    }
    // The command read in the base's context; nil when the read failed
    // without raising. A read that succeeds has taken every byte.
    Possede<TCommandeModificationArticle> Lire(const QByteArray& octets, const TForme& forme,
                                               TModeErreur mode = TModeErreur::Exception) {
        Possede<TBinaryFormatter> formatter = Formatter(forme, octets, mode);
        formatter->SetContexte(base.Net->ContexteSerialisation().get());
        Possede<TCommandeModification> lu = LireCommandeModification(formatter.get(), *forme.Format);
        if (!lu) return nullptr;
        EXPECT_EQ(formatter->GetStream()->Position(), octets.size());
        auto* commande = dynamic_cast<TCommandeModificationArticle*>(lu.get());
        if (!commande) throw EInvalidCast(MessagesRtl::TranstypageIncorrect());
        lu.release();
        return Possede<TCommandeModificationArticle>(commande);
    }

    BaseMemoire base;
};

void VerifierArticle(TCommandeModificationArticle& commande, quint32 ident, const QString& nom) {
    EXPECT_EQ(commande.Numero(), ident);
    const auto& valeur = *static_cast<const TypeNetFicheBase*>(commande.Conteneur().AdresseValeur());
    EXPECT_EQ(valeur.Ident, ident);
    EXPECT_EQ(valeur.Nom.TexteBorne(), nom);
}

// A creation, a modification and a deletion, each in the journal and on
// the wire: written by the sender from the table, read back undecoded and
// written again as the bytes received, then decoded and written again.
TEST_F(CommandesArticles, LesVecteursDeReferenceSontEcritsLusEtReecritsOctetPourOctet) {
    struct Cas {
        const char* Nom;
        TForme Forme;
        qint32 Genre;
        quint32 Ident;
        const char* Personne;
        QByteArray Attendu;
    };
    const Cas cas[] = {
        {"creation, journal", kJournal, 0, kAnne, "Anne", Journal(0, Article(kAnne, "Anne"))},
        {"modification, journal", kJournal, 1, kBob, "Bob", Journal(1, Article(kBob, "Bob"))},
        {"deletion, journal", kJournal, 2, kAnne, "Anne", Journal(2, Article(kAnne, "Anne"))},
        {"creation, wire", kFil, 0, kBob, "Bob", Fil(0, Article(kBob, "Bob"))},
        {"modification, wire", kFil, 1, kAnne, "Anne", Fil(1, Article(kAnne, "Anne"))},
        {"deletion, wire", kFil, 2, kBob, "Bob", Fil(2, Article(kBob, "Bob"))},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Possede<TCommandeModificationArticle> envoyee(
            Creer<TCommandeModificationArticle>(Personnes(), c.Genre, Numero(c.Ident)));
        EXPECT_EQ(Ecrire(*envoyee, c.Forme).toHex().toStdString(), c.Attendu.toHex().toStdString());

        const Possede<TCommandeModificationArticle> recue = Lire(c.Attendu, c.Forme);
        ASSERT_NE(recue, nullptr);
        EXPECT_FALSE(recue->Decode());
        EXPECT_EQ(recue->GetNetDonnee(), static_cast<INetDonneeCommandee*>(&Personnes()));
        EXPECT_EQ(recue->Genre(), c.Genre);
        EXPECT_EQ(Ecrire(*recue, c.Forme).toHex().toStdString(), c.Attendu.toHex().toStdString());
        VerifierArticle(*recue, c.Ident, QString::fromUtf8(c.Personne));
        EXPECT_TRUE(recue->Decode());
        EXPECT_EQ(Ecrire(*recue, c.Forme).toHex().toStdString(), c.Attendu.toHex().toStdString());
    }
}

// The current form keeps the article's bytes until asked; the older
// journal forms hold it inline and decode it before the read returns. The
// size field is never trusted: the reading table's own reader decides.
TEST_F(CommandesArticles, ChaqueFormeEstLueEtDecodeeQuandSesReglesLeDisent) {
    struct Cas {
        const char* Nom;
        TCustomFormatSerialisation* Format;
        QByteArray Octets;
        bool DecodeALaLecture;
        qint32 Genre;
        quint32 Ident;
        const char* Personne;
    };
    const Cas cas[] = {
        {"current form", &TFSFichierCommandes::Instance(), Journal(1, Article(kBob, "Bob")), false, 1, kBob, "Bob"},
        {"current form, another size", &TFSFichierCommandes::Instance(), Journal(1, Article(kBob, "Bob", 12345)),
         false, 1, kBob, "Bob"},
        {"with a format: a text and a Boolean, then the article inline", &TFSFichierCommandesPlusFormat::Instance(),
         TexteBinaire("MA") + TexteBinaire("ancien") + Hexa("01") + TexteBinaire("TXiPersonnes") + Entier32(0) +
             Article(kAnne, "Anne"),
         true, 0, kAnne, "Anne"},
        {"before serialised articles: a Boolean, then the article inline",
         &TFSFichierCommandesAvantArticleNetXiSerialise::Instance(),
         TexteBinaire("MA") + Hexa("00") + TexteBinaire("TXiPersonnes") + Entier32(2) + Article(kBob, "Bob", -7),
         true, 2, kBob, "Bob"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        const Possede<TCommandeModificationArticle> lue = Lire(c.Octets, {true, c.Format});
        ASSERT_NE(lue, nullptr);
        EXPECT_EQ(lue->Decode(), c.DecodeALaLecture);
        EXPECT_EQ(lue->Genre(), c.Genre);
        VerifierArticle(*lue, c.Ident, QString::fromUtf8(c.Personne));
        // Written again in the current form, with the true size.
        EXPECT_EQ(Ecrire(*lue, kJournal).toHex(), Journal(c.Genre, Article(c.Ident, c.Personne)).toHex());
    }
}

// Changes made in transactions, each with its command, are journalled on
// commit; a base read from the file replays them and ends equal.
TEST_F(CommandesArticles, UnJournalRejoueDansUneAutreBaseDonneLesMemesContenus) {
    BaseMemoire source;
    source.Net->SetCommandesVersFichier(true);
    source.Fichier().Ecrire();
    TNetXi& net = source.Net->NetTable(0);
    TXiClientServeur_& table = *source.Xi.Personnes;
    const auto noter = [&](ITransactionBase& transaction, qint32 genre, const QString& nom) {
        quint32 numero = 0;
        for (quint32 n : table.ListeNumeros())
            if (static_cast<const TypeFicheBase*>(table.DonneesNumero(n))->Nom == nom) numero = n;
        TypeCommandesModification commandes;
        commandes.emplace_back(Creer<TCommandeModificationArticle>(net, genre, numero));
        Caster<ITransactionNetBase>(&transaction)->AjouterCommandes(std::move(commandes));
        return numero;
    };

    Ref<ITransactionBase> t = source.Net->CommencerTransaction(false);
    for (const char* nom : {"Anne", "Bob", "Claire", "Denis"}) {
        source.Ajouter(table, QString::fromUtf8(nom));
        noter(*t, TNetXi::MM_Creation, QString::fromUtf8(nom));
    }
    t->Valider();

    t = source.Net->CommencerTransaction(false);
    TypeFicheBase bruno{0, QStringLiteral("Bruno")};
    const quint32 numeroBob = noter(*t, TNetXi::MM_Suppression, QStringLiteral("Bob"));  // replaced below
    t->Annuler();  // a rollback journals nothing
    t = source.Net->CommencerTransaction(false);
    const Ref<ITransactionBase> interne = t->CommencerSousTransaction();
    bruno.Ident = static_cast<const TypeFicheBase*>(table.DonneesNumero(numeroBob))->Ident;
    table.GetPersistance()->Modifier(numeroBob, &bruno);
    noter(*interne, TNetXi::MM_Modification, QStringLiteral("Bruno"));
    interne->Valider();
    const quint32 numeroAnne = noter(*t, TNetXi::MM_Suppression, QStringLiteral("Anne"));  // taken before it goes
    table.GetPersistance()->Supprimer(numeroAnne);
    t->Valider();
    ASSERT_EQ(source.Personnes(), QStringList({"Bruno", "Claire", "Denis"}));

    Possede<TBinaryFormatter> flux = NouveauFormatter();
    source.Net->EcrireFichiers(*flux);
    BaseMemoire lue;
    Ref<IResultat> resultat;
    Possede<TBinaryFormatter> lecture = NouveauFormatter(Contenu(*flux));
    lue.Net->ChargerDepuisFluxAgglomere(*lecture, resultat);
    EXPECT_EQ(resultat, nullptr);
    EXPECT_EQ(lue.Personnes(), source.Personnes());
    EXPECT_EQ(lue.Xi.Personnes->CompteurIdents(), table.CompteurIdents());
    for (quint32 n : table.ListeNumeros()) {
        const quint32 ident = table.IdentDepuisNumero(n);
        EXPECT_NE(lue.Xi.Personnes->NumeroDepuisIdent(ident), 0u) << ident;
    }
}

// What fails is told to whoever first asks: the article of a command on a
// datum that is no network table, an article whose bytes do not decode
// (again at each ask), a command that a network table cannot apply.
TEST_F(CommandesArticles, LesEchecsVontAQuiDemandeLePremier) {
    {
        SCOPED_TRACE("datum that is no network table");
        const QByteArray octets =
            TexteBinaire("MA") + TexteBinaire("Journal") + ContenuMA(0, Article(kAnne, "Anne"));
        const Possede<TCommandeModificationArticle> lue = Lire(octets, kJournal);
        ASSERT_NE(lue, nullptr);
        EXPECT_THROW(lue->Numero(), EInvalidCast);
    }
    {
        SCOPED_TRACE("article cut inside its sized stream");
        const QByteArray coupe = Article(kAnne, "Claire").left(20);
        const Possede<TCommandeModificationArticle> lue = Lire(Journal(0, coupe), kJournal);
        ASSERT_NE(lue, nullptr);
        EXPECT_THROW(lue->Conteneur(), Exception);
        EXPECT_FALSE(lue->Decode());
        EXPECT_THROW(lue->Numero(), Exception);
        const Ref<IResultat> resultat = lue->Executer(TComportementLocal::Instance(), 0);
        EXPECT_NE(resultat, nullptr);
        EXPECT_EQ(base.Personnes(), QStringList({"Anne", "Bob"}));
    }
    {
        SCOPED_TRACE("a command of another kind given to a network table");
        essai_commandes::TCommandeEssaiValeur autre(&Personnes(), 3);
        const Ref<IResultat> resultat = Personnes().AppliquerCommande(autre);
        ASSERT_NE(resultat, nullptr);
        EXPECT_EQ(resultat->GetMessage(), MessagesRtl::InterfaceNonSupportee());
    }
}

// A received command applied to a copy whose numbers differ: the ident
// names the article.
TEST_F(CommandesArticles, UneCommandeRecueChangeLArticleQueNommeSonIdent) {
    struct Cas {
        const char* Nom;
        QByteArray Octets;
        QStringList Attendu;
    };
    const Cas cas[] = {
        {"creation", Fil(0, Article(7, "Claire")), {"Anne", "Bob", "Claire"}},
        {"modification", Fil(1, Article(kBob, "Bruno")), {"Anne", "Bruno"}},
        {"deletion", Fil(2, Article(kAnne, "Anne")), {"Bob"}},
        {"unknown ident", Fil(2, Article(9, "Anne")), {"Anne", "Bob"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.Nom);
        BaseMemoire copie;
        copie.Ajouter(*copie.Xi.Salles, QStringLiteral("B12"));
        TypeFicheBase bob{kBob, QStringLiteral("Bob")}, anne{kAnne, QStringLiteral("Anne")};
        copie.Xi.Personnes->Creer(&bob);  // numbered in the other order
        copie.Xi.Personnes->Creer(&anne);
        Possede<TBinaryFormatter> formatter = NouveauFormatter(c.Octets);
        formatter->SetContexte(copie.Net->ContexteSerialisation().get());
        const Possede<TCommandeModification> lue = LireCommandeModification(formatter.get(), TFSModeRequete::Instance());
        ASSERT_NE(lue, nullptr);
        EXPECT_EQ(lue->Executer(TComportementLocal::Instance(), 0), nullptr);
        QStringList personnes = copie.Personnes();
        personnes.sort();
        EXPECT_EQ(personnes, c.Attendu);
    }
}

// Every cut of the golden vectors, kinds out of range and each byte
// flipped in turn: a clean error or a command whose use fails cleanly,
// in both error modes.
TEST_F(CommandesArticles, LesCommandesCoupeesEtAltereesEchouentProprement) {
    const QByteArray justes[] = {Journal(1, Article(kBob, "Bob")), Fil(0, Article(3, "Claire"))};
    struct Entree {
        QByteArray Octets;
        TForme Forme;
    };
    QList<Entree> coupees;
    for (qsizetype i = 0; i < 2; ++i)
        for (qsizetype n = 0; n < justes[i].size(); ++n) coupees.append({justes[i].left(n), i == 0 ? kJournal : kFil});
    coupees.append({Journal(3, Article(kBob, "Bob")), kJournal});
    coupees.append({Journal(-1, Article(kBob, "Bob")), kJournal});
    for (const TModeErreur mode : kModesErreur)
        for (const Entree& e : coupees) {
            SCOPED_TRACE(e.Octets.toHex().toStdString());
            try {
                EXPECT_EQ(Lire(e.Octets, e.Forme, mode), nullptr);
                EXPECT_EQ(mode, TModeErreur::Statut);
            } catch (const Exception&) {
            }
        }
    for (qsizetype i = 0; i < 2; ++i)
        for (qsizetype n = 0; n < justes[i].size(); ++n) {
            QByteArray octets = justes[i];
            octets[n] = char(octets[n] ^ 0xA5);
            SCOPED_TRACE(octets.toHex().toStdString());
            try {
                if (const Possede<TCommandeModificationArticle> lue = Lire(octets, i == 0 ? kJournal : kFil)) {
                    EXPECT_GE(lue->Genre(), 0);
                    EXPECT_LE(lue->Genre(), 2);
                    (void)lue->Executer(TComportementLocal::Instance(), 0);
                }
            } catch (const Exception&) {
            }
        }
}

}  // namespace
