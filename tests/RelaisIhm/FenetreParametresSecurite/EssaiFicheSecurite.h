#pragma once
// The security parameters panel over a security service that keeps the
// texts it is sent, a server component whose state the test chooses, the
// message boxes and journals recorded.

#include "RelaisIhm/FenetreParametresSecurite/FicheParametreSecuriteClientServeur.h"
#include "RelaisIhm/FenetreParametresSecurite/ListeAdressesSecurite.h"

#include "ControlesFicheSecurite.h"

#include "Communication/ClientServeur/Serveur.h"
#include "Relais/ModuleServeur/VueServeurRazide.h"
#include "Communication/ControleAcces/JournauxEssai.h"
#include "Ihm/Editeurs/ChampsSaisie.h"
#include "Objets/Services/SansEcran.h"
#include "Relais/ParametresSecurite/ParametreSecuriteClientServeur.h"
#include "ServiceEnPlace.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

class TAdminSecuriteEssai : public TObjetInterfacable, public virtual IAdminParametresSecuriteClientServeur {
    ORVO_CLASSE(TAdminSecuriteEssai, TObjetInterfacable)

public:
    TAdminSecuriteEssai() : TObjetInterfacable(true) {}
    QString Parametres;
    QStringList Envoyes;
    QString GetParametres() override { return Parametres; }
    QString GetRapport() override { return Rapport; }
    Ref<IResultat> SetParametres(const QString& texte) override {
        Envoyes << texte;
        Parametres = texte;
        return nullptr;
    }
    bool GetModePasDeBlackListage() override { return false; }
    void SetModePasDeBlackListage(bool) override {}
    bool GetModeMachine() override { return false; }
    void SetModeMachine(bool) override {}
    QString Rapport;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IAdminParametresSecuriteClientServeur>(this, iid, obj) ||
               TObjetInterfacable::ChercherInterface(iid, obj);
    }
};

class TServeurSecuriteEssai : public THvServeur {
public:
    bool Actif = false;
    bool EstActif() override { return Actif; }
};

struct EssaiFicheSecurite : ::testing::Test {
    const Ref<TAdminSecuriteEssai> Admin = CreerRef<TAdminSecuriteEssai>();
    Possede<TServeurSecuriteEssai> Serveur{Creer<TServeurSecuriteEssai>()};
    Possede<TVueServeurRazide> Vue{Creer<TVueServeurRazide>(Ref<IServeur>(Serveur.get()))};
    const Ref<TServicesInterfaceUtilisateurSansEcran> Boites = CreerRef<TServicesInterfaceUtilisateurSansEcran>();
    TJournauxEnregistres Journaux;
    const TServiceEnPlace AdminEnPlace{IAdminParametresSecuriteClientServeur::IID,
                                       static_cast<IAdminParametresSecuriteClientServeur*>(Admin.get())};
    const TServiceEnPlace BoitesEnPlace{IServicesInterfaceUtilisateur::IID,
                                        static_cast<IServicesInterfaceUtilisateur*>(Boites.get())};
    std::unique_ptr<TFicheParametreSecuriteClientServeur> Fiche;

    void TearDown() override { Fiche.reset(); }

    // The panel over that stored text, shown.
    TFicheParametreSecuriteClientServeur& Ouvrir(const QString& texte, bool actif = false) {
        Admin->Parametres = texte;
        Serveur->Actif = actif;
        Fiche = std::make_unique<TFicheParametreSecuriteClientServeur>(
            nullptr, TContextePanneau{Ref<IVueServeurRazide>(Vue.get()), nullptr});
        Fiche->resize(820, 600);
        Fiche->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Fiche.get()));
        return *Fiche;
    }

    // The open panel's controls.
    TControlesFicheSecurite Controles() const { return TControlesFicheSecurite(*Fiche); }

    // The shown rows of a list: "IP1-IP2" each.
    QStringList Lignes(TListeAdressesSecurite& liste) {
        QStringList lignes;
        for (const quint32 article : liste.Articles()) {
            const auto& e = Fiche->Adresses().Donnees(article);
            lignes << e.IP1 + QStringLiteral("-") + e.IP2;
        }
        return lignes;
    }

    // What each editor of the last Saisir showed at first.
    QStringList TextesInitiaux;

    // Clicks the creation row of the list and types each text in the
    // editor that comes, Enter after each; what is left when the inputs
    // end is never typed.
    void Saisir(TListeAdressesSecurite& liste, QStringList textes) {
        Restants = std::move(textes);
        TextesInitiaux.clear();
        Precedent = nullptr;
        TaperQuandEditeur();
        TZeBStringList& l = liste.Liste();
        QTest::mouseClick(&l, Qt::LeftButton, {}, l.RectangleCellule(0, l.FixedRows() - 1).center());
        // The pending tries that found no more input go.
        Restants.clear();
        QCoreApplication::processEvents();
    }

private:
    QLineEdit* EditeurCourant() const {
        for (QLineEdit* edition : Fiche->findChildren<QLineEdit*>())
            if (dynamic_cast<TChampsSaisie*>(edition) && edition->isVisible() && edition != Precedent) return edition;
        return nullptr;
    }
    // Runs from inside the input's loop: waits (a queued call at a time,
    // never a sleep) for a new editor, then types.
    void TaperQuandEditeur(int essais = 0) {
        QMetaObject::invokeMethod(
            Fiche.get(),
            [this, essais] {
                if (Restants.isEmpty()) return;
                QLineEdit* editeur = EditeurCourant();
                if (!editeur) {
                    if (essais < 1000) TaperQuandEditeur(essais + 1);
                    return;
                }
                Precedent = editeur;
                TextesInitiaux << editeur->text();
                editeur->selectAll();
                QTest::keyClicks(editeur, Restants.takeFirst());
                QTest::keyClick(editeur, Qt::Key_Return);
                TaperQuandEditeur();
            },
            Qt::QueuedConnection);
    }

    QStringList Restants;
    QPointer<QLineEdit> Precedent;
};
