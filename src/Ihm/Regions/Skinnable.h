#pragma once
// Skin data for a control: the helper THvCustomSkinnable holds the skin data
// of a control (not owned: the skin manager owns skin data), takes it
// lazily from its nearest initialised ancestor, and pushes what it is given
// down to the skinnable descendants that have none. A control exposes it
// through ISkinnable, found on a widget by dynamic_cast; TAvecSkinnable hands
// every call of the interface to the helper it owns.
//
// A control of the skin pack keeps its skin data itself (IControlePack);
// THvBSCustomSkinnable maps the same operations onto it.
//
// Contract: a control holding the helper calls InitSiNecessaire when it
// paints its background and when its parent changes, so that a control put
// into a skinned container takes the container's skin data the first time
// it is drawn.

#include <functional>

class QWidget;
class THvbsSkinData;

// Told the skin data a helper has just been given (never nil).
using TEventInitSkinData = std::function<void(THvbsSkinData* skinData)>;

struct ISkinnable {
    virtual THvbsSkinData* GetHvSkinData() const = 0;
    virtual void SetHvSkinData(THvbsSkinData* skinData) = 0;
    virtual bool IsInitialized() const = 0;
    virtual TEventInitSkinData GetOnInitialiseSkinData() const = 0;
    virtual void SetOnInitialiseSkinData(const TEventInitSkinData& evenement) = 0;
    virtual bool GetUseSkinFont() const = 0;
    virtual void SetUseSkinFont(bool utiliser) = 0;
    virtual void ResetSkinData(bool traiteControleFils) = 0;

protected:
    ~ISkinnable() = default;  // the control owns what implements it
};

class TOutilSkinnable {
public:
    TOutilSkinnable() = delete;

    // The skin data of the control itself when it is skinnable and
    // initialised, else of its first initialised skinnable ancestor (one that
    // is not initialised is passed over); false and nil when there is none.
    static bool ChercherSkinData(const QWidget* controle, THvbsSkinData*& skinData);
    // The same search from the control's parent.
    static bool ChercherSkinDataAncetres(const QWidget* controle, THvbsSkinData*& skinData);
    // Gives `skinData` to each skinnable descendant of the control that has
    // none (all of them when it is nil), through its setter, which goes on
    // below it; one that keeps its own skin data keeps its subtree too. A
    // widget that is not skinnable is searched through.
    static void PousserSkinData(QWidget* controle, THvbsSkinData* skinData);
};

// What both helpers keep besides the skin data.
class TReglagesSkinnable {
public:
    TEventInitSkinData GetOnInitialiseSkinData() const { return FOnInitialiseSkinData; }
    void SetOnInitialiseSkinData(const TEventInitSkinData& evenement) { FOnInitialiseSkinData = evenement; }
    bool GetUseSkinFont() const { return FUseSkinFont; }
    void SetUseSkinFont(bool utiliser) { FUseSkinFont = utiliser; }

protected:
    // The control owns the helper and outlives it.
    explicit TReglagesSkinnable(QWidget* controle) : FControle(controle) {}
    ~TReglagesSkinnable() = default;
    // The event, told skin data just given, unless nil.
    void Signaler(THvbsSkinData* skinData) const {
        if (skinData && FOnInitialiseSkinData) FOnInitialiseSkinData(skinData);
    }

    QWidget* FControle;

private:
    TEventInitSkinData FOnInitialiseSkinData;
    bool FUseSkinFont = true;
};

class THvCustomSkinnable : public TReglagesSkinnable {
public:
    explicit THvCustomSkinnable(QWidget* controle) : TReglagesSkinnable(controle) {}

    THvbsSkinData* GetHvSkinData() const { return FHvSkinData; }
    // A new value is kept, pushed down the control, and told to the event.
    void SetHvSkinData(THvbsSkinData* skinData);
    bool IsInitialized() const { return FHvSkinData != nullptr; }
    // Takes the skin data of the nearest initialised ancestor; true when
    // there was one.
    bool Init();
    bool InitSiNecessaire() { return IsInitialized() || Init(); }
    // With true, nil is set and pushed to every skinnable descendant; with
    // false, only this helper forgets its skin data.
    void ResetSkinData(bool traiteControleFils);

private:
    THvbsSkinData* FHvSkinData = nullptr;  // the skin manager's
};

// The interface handed to a helper (THvCustomSkinnable, or
// THvBSCustomSkinnable for a skin pack's control); a skinnable control
// inherits it after QWidget and passes itself.
template <class THelper>
class TAvecSkinnableDe : public ISkinnable {
public:
    template <class... TArguments>
    explicit TAvecSkinnableDe(TArguments... arguments) : FSkinnable(arguments...) {}

    THelper& Skinnable() { return FSkinnable; }

    THvbsSkinData* GetHvSkinData() const override { return FSkinnable.GetHvSkinData(); }
    void SetHvSkinData(THvbsSkinData* skinData) override { FSkinnable.SetHvSkinData(skinData); }
    bool IsInitialized() const override { return FSkinnable.IsInitialized(); }
    TEventInitSkinData GetOnInitialiseSkinData() const override { return FSkinnable.GetOnInitialiseSkinData(); }
    void SetOnInitialiseSkinData(const TEventInitSkinData& evenement) override {
        FSkinnable.SetOnInitialiseSkinData(evenement);
    }
    bool GetUseSkinFont() const override { return FSkinnable.GetUseSkinFont(); }
    void SetUseSkinFont(bool utiliser) override { FSkinnable.SetUseSkinFont(utiliser); }
    void ResetSkinData(bool traiteControleFils) override { FSkinnable.ResetSkinData(traiteControleFils); }

protected:
    ~TAvecSkinnableDe() = default;

private:
    THelper FSkinnable;
};

using TAvecSkinnable = TAvecSkinnableDe<THvCustomSkinnable>;

// What the skin pack's controls (the skinned control base, the edits, the
// page control) give the toolkit: their own skin data.
struct IControlePack {
    virtual THvbsSkinData* SkinDataPack() const = 0;
    // The skinned control base also forgets its skin element on nil.
    virtual void SetSkinDataPack(THvbsSkinData* skinData) = 0;

protected:
    ~IControlePack() = default;
};

// The helper of a skin pack's control: the skin data are the control's.
// Nil for `pack`: an object without skin data.
class THvBSCustomSkinnable : public TReglagesSkinnable {
public:
    THvBSCustomSkinnable(QWidget* controle, IControlePack* pack) : TReglagesSkinnable(controle), FPack(pack) {}

    THvbsSkinData* GetHvSkinData() const { return FPack ? FPack->SkinDataPack() : nullptr; }
    // A new value is given to the control and, unless nil, pushed down it;
    // the event is told any skin data given, changed or not.
    void SetHvSkinData(THvbsSkinData* skinData);
    bool IsInitialized() const { return GetHvSkinData() != nullptr; }
    bool Init();
    bool InitSiNecessaire() { return IsInitialized() || Init(); }
    // Either way nothing is pushed down: the control alone forgets.
    void ResetSkinData(bool traiteControleFils);

private:
    IControlePack* FPack;
};

// ISkinnable for a skin pack's control (TAvecBSSkinnable(this, this)).
using TAvecBSSkinnable = TAvecSkinnableDe<THvBSCustomSkinnable>;
