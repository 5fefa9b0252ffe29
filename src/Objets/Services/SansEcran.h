#pragma once
// The headless user interface, one family in one place: a stand-in for each
// interface through which the layers below the windows reach them (the
// user-interface services and their message boxes, the automatic update's
// questions; the relay's windows have theirs beside their interface, in
// Relais/Demarrage, on TSansEcran). They stand in until the window toolkit
// registers its own, and always in a terminal or a service. None shows
// anything or waits: each call is recorded (the latest kAppelsGardes), and
// journalled when it tells the user something.

#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Horloge.h"
#include "Objets/Services/InterfaceMiseAJour.h"
#include "Objets/Services/ServicesInterfaceUtilisateur.h"
#include "Plateforme/Rtl/ChaineRessource.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <limits>

ORVO_CHAINE_RESSOURCE(InterfaceUtilisateur, CategorieMessage, u"Message")

// What the stand-ins share: the calls recorded, as "Principale.Afficher",
// "Message(3, 8) : texte", "MiseAJour.Proposer : texte".
class TSansEcran : public TObjetInterfacable {
    ORVO_CLASSE(TSansEcran, TObjetInterfacable)

public:
    static constexpr qsizetype kAppelsGardes = 256;

    const QStringList& Appels() const { return FAppels; }
    void OublierAppels() { FAppels.clear(); }

protected:
    TSansEcran() : TObjetInterfacable(true) {}
    void Noter(const QString& appel);
    // Into the event journals, when they exist.
    static void Journaliser(const QString& categorie, bool erreur, const QString& information, const QString& detail);

private:
    QStringList FAppels;
};

// The user-interface services. A box asked to be shown is journalled
// (category "Divers"; type BM_Erreur as an error) and answers as a box not
// shown; its control and whether it is waited for change nothing. A
// self-closing message is journalled (category "Message") and counts as on
// screen until its delay has passed on the clock. Both are recorded through
// the two shorter operations, which fakes may replace.
class TServicesInterfaceUtilisateurSansEcran : public TSansEcran, public virtual IServicesInterfaceUtilisateur {
    ORVO_CLASSE(TServicesInterfaceUtilisateurSansEcran, TSansEcran)

public:
    struct TypeBoite {
        QString Texte, Titre;
        quint32 Type = 0, Boutons = 0;
    };

    // The clock is borrowed and outlives the object.
    explicit TServicesInterfaceUtilisateurSansEcran(const IHorloge& horloge = HorlogeSysteme());

    qint32 AfficherMessage(bool afficher, const QString& texte, const QString& titre, quint8 typeMessage,
                           quint8 boutons, QWidget* controle, bool attendre) override;
    void AfficherMessageAvecDelai(const QString& message, const QString& titre, qint32 delaiMs, quint8 typeMessage,
                                  quint8 boutons, bool attendre) override;
    // Recorded as a box of type BM_Titre without buttons; answers Valider.
    qint32 AfficherMessageSimple(const QString& texte) override;
    // A box shown: recorded and journalled; its answer.
    virtual qint32 AfficherMessage(const QString& texte, const QString& titre, quint32 typeMessage, quint32 boutons);
    // A self-closing message: recorded and journalled.
    virtual void AfficherMessageAvecDelai(const QString& message, const QString& titre, qint32 delaiMs,
                                          quint32 boutons, quint32 genreMessage);
    bool MessageEnCours() override;
    void AfficherAttente(const QString& texte) override;
    void MasquerAttente() override;
    void DesactiverAutresFenetres() override { ++FFenetresDesactivees; }
    void ReactiverFenetres() override { FFenetresDesactivees = qMax(0, FFenetresDesactivees - 1); }

    // The modal boxes asked, the latest kAppelsGardes.
    const QList<TypeBoite>& Boites() const { return FBoites; }
    void OublierBoites() { FBoites.clear(); }
    // The self-closing messages.
    qint32 NombreMessages() const { return FNombreMessages; }
    QString DernierMessage() const { return FDernierMessage; }
    qint32 ProfondeurAttente() const { return FProfondeurAttente; }
    qint32 AttentesAffichees() const { return FAttentesAffichees; }
    qint32 FenetresDesactivees() const { return FFenetresDesactivees; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IServicesInterfaceUtilisateur>(this, iid, obj) ||
               TSansEcran::ChercherInterface(iid, obj);
    }

private:
    const IHorloge& FHorloge;
    QList<TypeBoite> FBoites;
    qint64 FFinMessage = std::numeric_limits<qint64>::min();
    qint32 FNombreMessages = 0;
    QString FDernierMessage;
    qint32 FProfondeurAttente = 0;
    qint32 FAttentesAffichees = 0;
    qint32 FFenetresDesactivees = 0;
};

// The automatic update's questions: journalled (category "Mise à jour"); an
// offer is never accepted, so no installer starts without a user.
class TInterfaceMiseAJourSansEcran : public TSansEcran, public virtual IInterfaceMiseAJour {
    ORVO_CLASSE(TInterfaceMiseAJourSansEcran, TSansEcran)

public:
    TInterfaceMiseAJourSansEcran() = default;

    void AfficherMessage(const QString& texte) override;
    bool ProposerMiseAJour(const TypeOffreMiseAJour& offre, const QString& texteVersion,
                           ITelechargementMaj& telechargement) override;
    void AfficherAJour(const QString& texte) override;
    void Progression(qint64, qint64) override {}

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<IInterfaceMiseAJour>(this, iid, obj) || TSansEcran::ChercherInterface(iid, obj);
    }
};

