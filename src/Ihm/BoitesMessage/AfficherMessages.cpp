/*
 * Builds and shows message boxes: it picks a box class from the message type, turns a button mask
 * into buttons, fills in the text and title, then shows the box. A TBoiteAppel holds each box for
 * the length of the call. Montrer either shows the box directly or, for a queued box that is not
 * waited for, hands it over to the message queue. A box that hosts a caller's control is always
 * waited for and borrows the control through TPretControle, which gives it back afterwards.
 * Self-closing boxes wrap their class in TAvecDelai, built with the timer factory.
 */
#include "Ihm/BoitesMessage/AfficherMessages.h"

#include "Ihm/Activation/Frame.h"
#include "Ihm/Dessin/Polices.h"
#include "Ihm/Dessin/RetaillageObjet.h"
#include "Ihm/BoitesMessage/BoitesNCheckBox.h"
#include "Ihm/BoitesMessage/FileMessages.h"
#include "Ihm/GestionSkin/GestionSkin.h"
#include "Objets/Services/BoitesMessage.h"

#include <QPointer>
#include <QVBoxLayout>

#include <memory>
#include <utility>

namespace {

constexpr qint32 kSkinDialogues = 1;

THvbsSkinData* SkinDialogues() {
    const Ref<IGestionSkin> gestion = GetGestionSkin();
    // Without a skin manager the boxes are built with null skin data.
    return gestion ? gestion->GetSkinData(kSkinDialogues) : nullptr;
}

bool EstInformation(quint8 type) { return type == BM_Erreur || type == BM_Information; }
bool TitreDansLeMessage(quint8 type) { return EstInformation(type) || type == BM_Confirmation; }

// The box of a call: freed when the call ends, unless it went meanwhile
// (something freed it while it waited) or was handed to the queue.
class TBoiteAppel {
public:
    template <class TClasse>
    TBoiteAppel(std::unique_ptr<TClasse> boite) : FBoite(boite.release()) {}
    // After Abandonner, or once the box has been destroyed, the pointer is null and this delete
    // does nothing, so a box is never freed twice.
    ~TBoiteAppel() { delete FBoite.data(); }
    // The moved-from holder is left null, so only the holder returned by the factories frees the
    // box.
    TBoiteAppel(TBoiteAppel&& autre) noexcept : FBoite(std::exchange(autre.FBoite, nullptr)) {}
    TBoiteAppel(const TBoiteAppel&) = delete;
    TBoiteAppel& operator=(const TBoiteAppel&) = delete;
    TBoiteAppel& operator=(TBoiteAppel&&) = delete;

    THvCustomBoiteDeDialogue* get() const { return FBoite; }
    THvCustomBoiteDeDialogue* operator->() const { return FBoite; }
    THvCustomBoiteDeDialogue& operator*() const { return *FBoite; }
    void Abandonner() { FBoite = nullptr; }

private:
    QPointer<THvCustomBoiteDeDialogue> FBoite;
};

// Shows the box; a queued box not waited for is handed to the queue, which
// shows it as soon as the screen is free and frees it once closed. Any
// other box is freed by the caller's holder once this returns (or raises).
qint32 Montrer(TBoiteAppel& boite, bool attendre) {
    // Only a queued message that is not waited for leaves the holder. Its answer is not known yet,
    // so 0 is returned, and the queue is asked to empty itself later.
    auto* message = dynamic_cast<THvCustomMessage*>(boite.get());
    if (message && message->EnFile() && !attendre) {
        message->Afficher(false);
        boite.Abandonner();
        MessagesIhm::ViderFilePlusTard();
        return 0;
    }
    return boite->Afficher(attendre);
}

// Lends a control to a box's frame for the holder's life, then puts it back
// where it was (parent, place, visibility), whatever happened meanwhile,
// also when the box is freed first.
class TPretControle {
public:
    TPretControle(QWidget& controle, THvCustomBoiteDeDialogue& boite)
        : FControle(&controle),
          FBoite(&boite),
          FParent(controle.parentWidget()),
          FGeometrie(controle.geometry()),
          FCache(controle.isHidden()) {
        auto* disposition = new QVBoxLayout(boite.Cadre());
        disposition->setContentsMargins(0, 0, 0, 0);
        disposition->addWidget(&controle);
        controle.show();
        // If the box goes first, this hook gives the control back.
        boite.OnDestruction = [this] { Rendre(); };
    }
    ~TPretControle() {
        // Unhooks the callback so a box that outlives the holder cannot call into a destroyed
        // object.
        if (FBoite) FBoite->OnDestruction = nullptr;
        Rendre();
    }
    TPretControle(const TPretControle&) = delete;
    TPretControle& operator=(const TPretControle&) = delete;

private:
    void Rendre() {
        if (!FControle) return;
        // Clearing FControle first makes Rendre act once, whichever of the hook or the destructor
        // comes first.
        QWidget* controle = std::exchange(FControle, nullptr);
        controle->setParent(FParent);
        controle->setGeometry(FGeometrie);
        // The control is shown again only if it was visible before and its old parent still
        // exists. Without a parent it stays hidden rather than appearing as a top-level window.
        controle->setVisible(!FCache && FParent);
    }

    QPointer<QWidget> FControle;
    QPointer<THvCustomBoiteDeDialogue> FBoite;
    QPointer<QWidget> FParent;
    QRect FGeometrie;
    bool FCache;
};

TBoiteAppel BoiteAvecControle(quint8 type, THvBDBoutons boutons, const QString& titre, THvbsSkinData* skinData) {
    const TClasseCadre cadre = ClasseCadre<THvFrame>();
    if (EstInformation(type)) return std::make_unique<THvInformation>(nullptr, cadre, skinData);
    if (type == BM_Confirmation) return std::make_unique<THvConfirmation>(nullptr, boutons, cadre, skinData);
    if (type == BM_Aide) return std::make_unique<THvMrFiche>(nullptr, titre, cadre, skinData);
    return std::make_unique<THvSkinBoiteDeDialogue>(nullptr, boutons, titre, cadre, skinData);
}

template <class TBase>
struct TSimple {
    template <class... A>
    static TBoiteAppel Creer(IFabriqueMinuteurs*, A&&... a) {
        return std::make_unique<TBase>(std::forward<A>(a)...);
    }
};
// Dereferences the factory, so the self-closing variant needs a non-null pointer. TSimple ignores
// it.
template <class TBase>
struct TAvecDelaiDe {
    template <class... A>
    static TBoiteAppel Creer(IFabriqueMinuteurs* minuteurs, A&&... a) {
        return std::make_unique<TAvecDelai<TBase>>(*minuteurs, std::forward<A>(a)...);
    }
};

// The box of a type, plain or self-closing (with the timers).
template <template <class> class TVariante>
TBoiteAppel BoiteDeTexte(quint8 type, THvBDBoutons boutons, const QString& titre, THvbsSkinData* skinData,
                    IFabriqueMinuteurs* minuteurs) {
    // The same choice of classes as for boxes with a control, but using the check-box variants
    // that take a text.
    if (EstInformation(type)) return TVariante<THvInformationNCheckBox>::Creer(minuteurs, nullptr, skinData);
    if (type == BM_Confirmation)
        return TVariante<THvConfirmationNCheckBox>::Creer(minuteurs, nullptr, boutons, skinData);
    if (type == BM_Aide) return TVariante<THvMrFicheNCheckBox>::Creer(minuteurs, nullptr, titre, skinData);
    return TVariante<THvSkinBoiteDeDialogueNCheckBox>::Creer(minuteurs, nullptr, boutons, titre, skinData);
}

// A box that is not INCheckBoxable gets no text. For help and the default type the title has
// already gone to the constructor, so only information, error and confirmation boxes put it into
// the message.
void Remplir(THvCustomBoiteDeDialogue& boite, quint8 type, const QString& texte, const QString& titre) {
    auto* ncheckbox = dynamic_cast<INCheckBoxable*>(&boite);
    if (!ncheckbox) return;
    if (TitreDansLeMessage(type)) ncheckbox->SetTitreMessage(titre);
    ncheckbox->SetTexteMessage(texte);
}

}  // namespace

// The button order is set by these checks, not by the bits. For example, kBoutonNon|kBoutonOui
// gives Yes, then No. Close becomes OK only when the mask is exactly kBoutonsValiderAnnuler.
THvBDBoutons BoutonsDeMasque(quint8 masque) {
    THvBDBoutons boutons;
    if (masque & kBoutonOui) boutons.Ajouter(HvBYes);
    if (masque & kBoutonNon) boutons.Ajouter(HvBNo);
    if (masque & kBoutonAnnuler) boutons.Ajouter(HvBCancel);
    if (masque & kBoutonFermer) boutons.Ajouter(masque == kBoutonsValiderAnnuler ? HvBOK : HvBFermer);
    if (masque & kBoutonReessayer) boutons.Ajouter(HvBRetry);
    if (masque & kBoutonOuiPourTous) boutons.Ajouter(HvBYesToAll);
    if (masque & kBoutonNonPourTous) boutons.Ajouter(HvBNoToAll);
    return boutons;
}

int LargeurAjustee(const QString& texte, const QString& titre) {
    constexpr int kLargeurMinimale = 300;
    constexpr int kMarge = 30;
    int largeur = kLargeurMinimale;
    const QFont police = PolicePoints(QStringLiteral("Arial"), 9);
    QString lignes = texte;
    // CRLF becomes CR and a lone LF becomes CR, so every kind of line end splits alike. Example: a
    // 400-pixel line in Arial 9 gives 430, and a width never drops below 300.
    lignes.replace(QStringLiteral("\r\n"), QStringLiteral("\r")).replace(u'\n', u'\r');
    for (const QString& ligne : lignes.split(u'\r'))
        largeur = qMax(largeur, THvRetaillageObjet::LargeurTexteSelonPolice(police, ligne) + kMarge);
    const QFont gras = PolicePoints(QStringLiteral("Arial"), 9, fsBold);
    return qMax(largeur, THvRetaillageObjet::LargeurTexteSelonPolice(gras, titre) + kMarge);
}

qint32 AfficherMessageIhm(bool afficher, const QString& texte, const QString& titre, quint8 typeMessage,
                          quint8 masque, QWidget* controle, bool ajusterLargeur, bool attendre) {
    THvbsSkinData* skinData = SkinDialogues();
    // When nothing is displayed, the answer comes from ReponseSansAffichage.
    if (!afficher) return ReponseSansAffichage(typeMessage);
    const THvBDBoutons boutons = BoutonsDeMasque(masque);
    if (controle) {
        TBoiteAppel boite = BoiteAvecControle(typeMessage, boutons, titre, skinData);
        boite->SetClientHeight(controle->height());
        boite->SetClientWidth(controle->width());
        // pret is declared after boite, so it is destroyed first and the control returns before
        // the box is freed. The call always waits, so the loan lasts until the box closes.
        const TPretControle pret(*controle, *boite);
        return Montrer(boite, true);
    }
    TBoiteAppel boite = BoiteDeTexte<TSimple>(typeMessage, boutons, titre, skinData, nullptr);
    if (ajusterLargeur)
        if (auto* ncheckbox = dynamic_cast<INCheckBoxable*>(boite.get()))
            ncheckbox->SetLargeur(LargeurAjustee(texte, titre));
    Remplir(*boite, typeMessage, texte, titre);
    return Montrer(boite, attendre);
}

qint32 AfficherMessageSimpleIhm(const QString& texte) {
    TBoiteAppel boite = BoiteDeTexte<TSimple>(BM_Titre, {HvBOK}, QString(), SkinDialogues(), nullptr);
    Remplir(*boite, BM_Titre, texte, QString());
    return Montrer(boite, true);
}

void AfficherMessageAvecDelaiIhm(const QString& texte, const QString& titre, qint32 delaiMs, quint8 typeMessage,
                                 quint8 masque, bool attendre, IFabriqueMinuteurs& minuteurs) {
    THvbsSkinData* skinData = SkinDialogues();
    TBoiteAppel boite = BoiteDeTexte<TAvecDelaiDe>(typeMessage, BoutonsDeMasque(masque), titre, skinData, &minuteurs);
    // A delay of 0 keeps the box's own delay, and boxes without IDelai ignore the setting.
    if (delaiMs != 0)
        if (auto* delai = dynamic_cast<IDelai*>(boite.get())) delai->SetDelai(delaiMs);
    Remplir(*boite, typeMessage, texte, titre);
    // The answer is discarded because this call returns nothing.
    Montrer(boite, attendre);
}
