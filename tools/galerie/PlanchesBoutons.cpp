// The sheets of the skinned buttons, the gauge and the memo.

#include "Planche.h"

#include "Ihm/Boutons/SkinButton.h"
#include "Ihm/ControlesSkin/SkinGauge.h"
#include "Ihm/Memo/SkinMemo.h"

#include <QApplication>
#include <QEnterEvent>

namespace {

// Shown and active, so that a control given the focus has it.
void ActiverPlanche(QWidget& planche) {
    planche.show();
    planche.activateWindow();
    QApplication::processEvents();
}

void Survoler(QWidget& controle) {
    QEnterEvent entree(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&controle, &entree);
}

// The button's five looks, drawn from the skin element or, when the
// element is missing, plainly. One focused button per sheet.
std::unique_ptr<QWidget> PlancheBoutons(const TContextePlanche& contexte, bool avecElement) {
    auto planche = std::make_unique<TPlanche>(5);
    const auto bouton = [&](const QString& etat) {
        auto* b = new THvbsSkinButton;
        if (!avecElement) b->SetSkinDataName(QStringLiteral("absent"));
        b->SetHvSkinData(contexte.Skin);
        b->SetCaption(QStringLiteral("&Valider"));
        planche->Ajouter(etat, b);
        return b;
    };
    bouton(QStringLiteral("Normal"));
    Survoler(*bouton(QStringLiteral("Survolé")));
    THvbsSkinButton* enfonce = bouton(QStringLiteral("Enfoncé"));
    Survoler(*enfonce);
    enfonce->SetDown(true);
    bouton(QStringLiteral("Désactivé"))->setEnabled(false);
    THvbsSkinButton* focus = bouton(QStringLiteral("Avec focus"));
    ActiverPlanche(*planche);
    focus->setFocus();
    return planche;
}

// Gauges at three values and colours, without element, and a memo with
// its bar.
std::unique_ptr<QWidget> PlancheJaugeMemo(const TContextePlanche& contexte) {
    auto planche = std::make_unique<TPlanche>(3);
    const auto jauge = [&](const QString& legende, int valeur) {
        auto* j = new THvbsSkinGauge;
        j->setFixedSize(120, 17);
        j->SetHvSkinData(contexte.Skin);
        j->SetValue(valeur);
        planche->Ajouter(legende, j);
        return j;
    };
    jauge(QStringLiteral("Jauge vide"), 0);
    THvbsSkinGauge* texte = jauge(QStringLiteral("Jauge 40 %, texte"), 40);
    texte->SetShowProgressText(true);
    texte->SetShowPercent(true);
    jauge(QStringLiteral("Jauge pleine, rouge"), 100)->SetHvCouleur(0x000000FF);
    THvbsSkinGauge* sansElement = jauge(QStringLiteral("Jauge (sans élément)"), 60);
    sansElement->SetSkinDataName(QStringLiteral("absent"));

    auto* cadre = new QWidget;
    cadre->setFixedSize(176, 66);
    auto* memo = new THvSkinMemo(cadre);
    memo->setGeometry(0, 0, 160, 66);
    auto* barre = new THvbsSkinScrollBar(cadre);
    barre->setGeometry(160, 0, 16, 66);
    barre->SetHvSkinData(contexte.Skin);
    memo->SetHvSkinData(contexte.Skin);
    memo->SetVScrollBar(barre);
    memo->setPlainText(QStringLiteral("Première ligne\nDeuxième ligne\nTroisième ligne\nQuatrième\nCinquième\nSixième"));
    planche->Ajouter(QStringLiteral("Mémo et sa barre"), cadre);
    ActiverPlanche(*planche);
    memo->clearFocus();  // no blinking caret in the picture
    return planche;
}

}  // namespace

std::vector<TypePlanche> PlanchesBoutons() {
    return {
        {QStringLiteral("boutons_skin"), [](const TContextePlanche& c) { return PlancheBoutons(c, true); }},
        {QStringLiteral("boutons_sans_element"), [](const TContextePlanche& c) { return PlancheBoutons(c, false); }},
        {QStringLiteral("jauge_memo"), PlancheJaugeMemo},
    };
}
