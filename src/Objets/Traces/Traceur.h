#pragma once
// Tracers: indented, optionally numbered and dated lines through which objects
// describe themselves. Every line written is also answered, so that a trace
// can be assembled as a text; the process-wide default tracer writes to
// memory.

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Noyau/MulticastEvent.h"
#include "Objets/Noyau/ObjetInterfacable.h"
#include "Objets/Outils/Horloge.h"
#include "Plateforme/Rtl/Flux.h"
#include "Plateforme/Rtl/Format.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <initializer_list>

// The local time that tracers and trace files write. Tests install a clock
// of their own, borrowed until they install nullptr, which goes back to the
// machine's.
void InstallerHorlogeTraces(const IHorloge* horloge);
QDateTime HeureTraces();

// Called after each line written: the tracer and the line.
struct TTraceChangeEvent : TMethode<TObject*, const QString&> {
    using TMethode::TMethode;
};

class TCustomTraceur : public TObject {
    ORVO_CLASSE(TCustomTraceur, TObject)

public:
    // With a name, the file is opened at its end, or created; without one, or
    // when the file cannot be opened nor created, the lines go to memory.
    explicit TCustomTraceur(const QString& nomFichier = {});
    TCustomTraceur(const TCustomTraceur&) = delete;
    TCustomTraceur& operator=(const TCustomTraceur&) = delete;

    // The paragraph's name as a line; its type is not written.
    virtual QString TracerDebutParagraphe(const QString& typeParagraphe, const QString& nomParagraphe);
    // Writes one line and answers it (without byte-order mark); an empty text
    // or an inactive tracer writes nothing and answers an empty text.
    virtual QString TracerChaine(const QString& chaine);
    virtual QString TracerChaine(const QString& format, std::initializer_list<TVarRec> arguments);
    // Writes nothing.
    virtual QString TracerFinParagraphe(const QString& typeParagraphe);
    // "nom = valeur".
    virtual QString TracerAttribut(const QString& nomAttribut, const QString& valeur);

    // Empties the memory, or truncates the file.
    void Effacer();

    bool Actif() const { return FActif; }
    void SetActif(bool actif) { FActif = actif; }
    int Indentation() const { return FIndentation; }
    void SetIndentation(int indentation);  // below 0 gives 0
    int TailleIndent() const { return FTailleIndent; }
    void SetTailleIndent(int taille);  // kept within 1..8
    bool AvecNumerosDeLigne() const { return FAvecNumerosDeLigne; }
    void SetAvecNumerosDeLigne(bool avec) { FAvecNumerosDeLigne = avec; }
    bool AvecDateEtHeure() const { return FAvecDateEtHeure; }
    void SetAvecDateEtHeure(bool avec) { FAvecDateEtHeure = avec; }
    const TTraceChangeEvent& OnTraceChange() const { return FOnTraceChangeEvent; }
    void SetOnTraceChange(const TTraceChangeEvent& evenement) { FOnTraceChangeEvent = evenement; }

    // The stream written to: a TFileStream or a TMemoryStream.
    TStream& Stream() const { return *FStream; }

private:
    bool FActif = true;
    int FIndentation = 0;
    int FTailleIndent = 2;
    Possede<TStream> FStream;
    int FLigneCourante = 0;
    bool FAvecNumerosDeLigne = false;
    bool FAvecDateEtHeure = false;
    TTraceChangeEvent FOnTraceChangeEvent;
};

// The operations on an optional tracer: without one, nothing is written and
// the text is empty.
QString TracerDebutParagraphe(TCustomTraceur* traceur, const QString& typeParagraphe, const QString& nomParagraphe);
QString TracerChaine(TCustomTraceur* traceur, const QString& chaine);
QString TracerChaine(TCustomTraceur* traceur, const QString& format, std::initializer_list<TVarRec> arguments);
QString TracerFinParagraphe(TCustomTraceur* traceur, const QString& typeParagraphe);
QString TracerAttribut(TCustomTraceur* traceur, const QString& nomAttribut, const QString& valeur);

// The process-wide default tracer, in memory.
class TTraceurParDefaut : public TClasseFinalisable {
public:
    // Created on first use. Nobody reads its memory back, so the memory is
    // emptied whenever it has grown past a bound: the relay runs for months.
    static TCustomTraceur* GetTraceur();

private:
    static void Finaliser();
};

// An object that describes itself through a tracer. A nil tracer stands for
// the default one.
struct ITracable : virtual IInterface {
    ORVO_GUID("{454F9B8B-6D59-4B4D-A0D5-0B40AFB5F880}")
    virtual bool GetTraceActive() = 0;
    virtual void SetTraceActive(bool active) = 0;
    virtual QString TracerEntete(TCustomTraceur* traceur) = 0;
    virtual QString TracerContenu(bool complet, TCustomTraceur* traceur) = 0;
    virtual QString Tracer(bool complet, TCustomTraceur* traceur) = 0;
    virtual QString TracerTexte() = 0;
};

// The paragraph "classe" named `nomClasse`, holding the object's header and
// content one level further in; empty while the object's trace is off. A nil
// tracer stands for the default one.
QString TracerObjet(ITracable& objet, const QString& nomClasse, bool complet, TCustomTraceur* traceur);

// The paragraph "Donnee" with which a value is traced: labelled with its type
// word, it holds the attribute "Valeur", then what `contenu` traces, one
// level further in. Nothing, and an empty text, without a tracer.
QString TracerDonnee(TCustomTraceur* traceur, const QString& motType, const QString& valeur,
                     const std::function<QString()>& contenu = {});

// A paragraph of that type and name holding what `contenu` traces, one level
// further in.
QString TracerParagraphe(TCustomTraceur& traceur, const QString& typeParagraphe, const QString& nomParagraphe,
                         const std::function<QString()>& contenu);

// The reusable part of traceable objects: a paragraph "classe" named after the
// class, holding the header and the content one level further in.
class TCustomTracable : public TObjetInterfacable, public virtual ITracable {
    ORVO_CLASSE(TCustomTracable, TObjetInterfacable)

public:
    TCustomTracable() : TObjetInterfacable(false) {}

    bool GetTraceActive() override { return FTraceActive; }
    void SetTraceActive(bool active) override { FTraceActive = active; }
    QString TracerEntete(TCustomTraceur* traceur) override;
    QString TracerContenu(bool complet, TCustomTraceur* traceur) override;
    QString Tracer(bool complet, TCustomTraceur* traceur) override;
    QString TracerTexte() override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override {
        return ChercherParmi<ITracable>(this, iid, obj) || TObjetInterfacable::ChercherInterface(iid, obj);
    }

private:
    bool FTraceActive = true;
};
