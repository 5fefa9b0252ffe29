/*
 * Looks up skin data up the widget tree and hands it down. A lookup returns the data of the
 * nearest skinnable widget that holds some. Handing down gives the data to skinnable children
 * through their setters, and those setters continue below them. THvCustomSkinnable keeps the
 * pointer itself, while THvBSCustomSkinnable stores it in the control's pack. Init copies an
 * ancestor's data through the setter, which also tells the event.
 */
#include "Ihm/Regions/Skinnable.h"

#include <QWidget>

namespace {

const ISkinnable* SkinnableInitialise(const QWidget* controle) {
    const auto* skinnable = dynamic_cast<const ISkinnable*>(controle);
    // A skinnable widget with no skin data counts as none, so the searches pass over it.
    return skinnable && skinnable->IsInitialized() ? skinnable : nullptr;
}

}  // namespace

bool TOutilSkinnable::ChercherSkinDataAncetres(const QWidget* controle, THvbsSkinData*& skinData) {
    for (const QWidget* parent = controle ? controle->parentWidget() : nullptr; parent;
         parent = parent->parentWidget()) {
        if (const ISkinnable* skinnable = SkinnableInitialise(parent)) {
            skinData = skinnable->GetHvSkinData();
            return true;
        }
    }
    // Null is written on failure, so the caller never keeps a stale pointer.
    skinData = nullptr;
    return false;
}

bool TOutilSkinnable::ChercherSkinData(const QWidget* controle, THvbsSkinData*& skinData) {
    if (const ISkinnable* skinnable = SkinnableInitialise(controle)) {
        skinData = skinnable->GetHvSkinData();
        return true;
    }
    return ChercherSkinDataAncetres(controle, skinData);
}

void TOutilSkinnable::PousserSkinData(QWidget* controle, THvbsSkinData* skinData) {
    if (!controle) return;
    for (QObject* objet : controle->children()) {
        auto* enfant = qobject_cast<QWidget*>(objet);
        if (!enfant) continue;
        auto* skinnable = dynamic_cast<ISkinnable*>(enfant);
        // This loop never visits a skinnable child's children itself: the child's setter does
        // that.
        if (!skinnable)
            PousserSkinData(enfant, skinData);
        else if (!skinnable->IsInitialized() || !skinData)
            skinnable->SetHvSkinData(skinData);
    }
}

void THvCustomSkinnable::SetHvSkinData(THvbsSkinData* skinData) {
    // Setting the same value again pushes nothing and tells no event; nil is pushed to every
    // descendant, but the event ignores it.
    if (skinData == FHvSkinData) return;
    FHvSkinData = skinData;
    TOutilSkinnable::PousserSkinData(FControle, skinData);
    Signaler(skinData);
}

namespace {

// The skin data of the control's nearest initialised ancestor, given to
// the helper; false when there is none.
template <class THelper>
bool InitDepuisAncetres(THelper& helper, const QWidget* controle) {
    THvbsSkinData* skinData = nullptr;
    if (!TOutilSkinnable::ChercherSkinDataAncetres(controle, skinData)) return false;
    helper.SetHvSkinData(skinData);
    return true;
}

}  // namespace

// When no ancestor has skin data, the current value is left untouched.
bool THvCustomSkinnable::Init() { return InitDepuisAncetres(*this, FControle); }

void THvCustomSkinnable::ResetSkinData(bool traiteControleFils) {
    if (traiteControleFils)
        SetHvSkinData(nullptr);
    else
        FHvSkinData = nullptr;
}

void THvBSCustomSkinnable::SetHvSkinData(THvbsSkinData* skinData) {
    // Without a pack nothing is stored or pushed, yet the event is still told.
    if (FPack && FPack->SkinDataPack() != skinData) {
        FPack->SetSkinDataPack(skinData);
        // Unlike THvCustomSkinnable, nil is never pushed down.
        if (skinData) TOutilSkinnable::PousserSkinData(FControle, skinData);
    }
    Signaler(skinData);
}

bool THvBSCustomSkinnable::Init() { return InitDepuisAncetres(*this, FControle); }

void THvBSCustomSkinnable::ResetSkinData(bool traiteControleFils) {
    if (traiteControleFils)
        SetHvSkinData(nullptr);
    else if (FPack)
        FPack->SetSkinDataPack(nullptr);
}
