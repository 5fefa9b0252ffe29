#pragma once
// Meta-information of classes and interfaces, found by GUID, by class and by
// case-insensitive name. Objects read from a stream are created by name: the
// class's factories hang on its meta-information as extensions. A class is
// declared once its factories are attached (its unit's Declarer...()).

#include "Objets/Noyau/ClasseFinalisable.h"
#include "Objets/Noyau/ObjetInterfacableExtensible.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QStringList>
#include <map>
#include <mutex>

struct IMetaInfoClasse;
struct IInstanciateur;

struct IMetaInfo : virtual IInterfaceExtensible {
    ORVO_GUID("{BD0B6898-ECD0-4D46-A6B3-E849B318AFCF}")
    virtual QString GetNom() = 0;
    // The name in UTF-8, made once: formatters write it as it is.
    virtual const QByteArray& GetNomUtf8() = 0;
};

struct IMetaInfoClasse : virtual IMetaInfo {
    ORVO_GUID("{1032C9E9-1AF3-4EB9-BB34-476839E930CA}")
    virtual TClass GetClasse() = 0;
    virtual Ref<IMetaInfoClasse> GetMetaInfoParent() = 0;
};

// The meta-information of an object's class.
struct IAvecMetaInfoClasse : virtual IInterface {
    ORVO_GUID("{754F21B9-99BF-4CA4-99E3-26A933E11CAA}")
    virtual Ref<IMetaInfoClasse> GetMetaInfoClasse() = 0;
};

// Internal to the registry: the GUID under which a meta-information is known.
struct IGuidMetaInfo : virtual IInterface {
    ORVO_GUID("{47298CCE-EEB3-4DE8-9E02-82E05759F2D2}")
    virtual TGUID GetGuid() = 0;
    virtual void SetGuid(const TGUID& guid) = 0;
    virtual bool GetGuidAttribue() = 0;
    virtual void SetGuidAttribue(bool attribue) = 0;
};

class TMetaInfo : public TObjetInterfacableExtensible,
                  public virtual IMetaInfo,
                  public virtual IGuidMetaInfo,
                  public virtual IAvecMetaInfoClasse {
    ORVO_CLASSE(TMetaInfo, TObjetInterfacableExtensible)

public:
    TMetaInfo(const TGUID& guid, bool guidAttribue, const QString& nom);

    QString GetNom() override { return FNom; }
    const QByteArray& GetNomUtf8() override { return FNomUtf8; }
    TGUID GetGuid() override { return FGuid; }
    void SetGuid(const TGUID& guid) override { FGuid = guid; }
    bool GetGuidAttribue() override { return FGuidAttribue; }
    void SetGuidAttribue(bool attribue) override { FGuidAttribue = attribue; }
    Ref<IMetaInfoClasse> GetMetaInfoClasse() override;

    // Keeps the factory attached under IInstanciateur at hand: creating by
    // name and checking that a class is declared need no extension search.
    bool AjouterExtension(const TGUID& guid, IAvecConteneur* extension) override;
    // The factory attached under IInstanciateur, nil before; borrowed (it
    // lives as long as this meta-information).
    IInstanciateur* Instanciateur() const { return FInstanciateur; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    TGUID FGuid;
    bool FGuidAttribue;
    QString FNom;
    QByteArray FNomUtf8;
    IInstanciateur* FInstanciateur = nullptr;
};

class TMetaInfoClasse : public TMetaInfo, public virtual IMetaInfoClasse {
    ORVO_CLASSE(TMetaInfoClasse, TMetaInfo)

public:
    TMetaInfoClasse(TClass classe, const Ref<IMetaInfoClasse>& parent);

    TClass GetClasse() override { return FClasse; }
    Ref<IMetaInfoClasse> GetMetaInfoParent() override { return FParent; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    TClass FClasse;
    Ref<IMetaInfoClasse> FParent;
};

class TListeMetaInfo {
public:
    Ref<IMetaInfo> GetMetaInfo(const TGUID& guid, const QString& nom, const QStringList& alias);
    Ref<IMetaInfoClasse> GetMetaInfoClasse(TClass classe);
    Ref<IMetaInfoClasse> GetMetaInfoClasseDeclaree(TClass classe) const;
    QList<Ref<IMetaInfoClasse>> GetMetaInfoClassesDeclarees() const;
    Ref<IMetaInfo> GetMetaInfoParNom(const QString& nom) const;
    TGUID GetGuidMetaInfo(IMetaInfo* metaInfo);

private:
    // A name as a key, its ASCII letters in either case alike: names arrive
    // in any case, and are looked up without an upper-cased copy.
    struct TNom {
        QString Texte;
        static bool Egaux(const TNom& a, const TNom& b);
        static size_t Hache(const TNom& nom, size_t graine);
        friend bool operator==(const TNom& a, const TNom& b) { return Egaux(a, b); }
        friend size_t qHash(const TNom& nom, size_t graine) { return Hache(nom, graine); }
    };

    QList<Ref<IMetaInfo>>& ListeDuNom(const QString& nom);

    QHash<TNom, QList<Ref<IMetaInfo>>> FAssocStringInterface;
    std::map<TGUID, Ref<IMetaInfo>> FAssocGuidInterface;
    // Classes by their class reference: writing looks its class up here.
    QHash<TClass, Ref<TMetaInfoClasse>> FAssocClasse;
};

class TSingletonMetaInfo : public TClasseFinalisable {
public:
    static Ref<IMetaInfo> GetMetaInfo(const TGUID& guid, const QString& nom, const QStringList& alias = {});
    static Ref<IMetaInfoClasse> GetMetaInfoClasse(TClass classe);
    // The class's meta-information once the class is declared (a factory
    // attached); nil otherwise. Creates nothing.
    static Ref<IMetaInfoClasse> GetMetaInfoClasseDeclaree(TClass classe);
    // Every declared class's meta-information.
    static QList<Ref<IMetaInfoClasse>> GetMetaInfoClassesDeclarees();
    static Ref<IMetaInfo> GetMetaInfoParNom(const QString& nom);
    static TGUID GetGuidMetaInfo(IMetaInfo* metaInfo);

    // The lock that callers take around a lookup-and-create sequence (the
    // lookups take none). Recursive: a factory may declare classes.
    static void EntrerSectionCritique();
    static void SortirSectionCritique();

private:
    static TListeMetaInfo& Liste();
    static void Finaliser();
};

// Holds the meta-information lock for a scope.
class TVerrouMetaInfo {
public:
    TVerrouMetaInfo() { TSingletonMetaInfo::EntrerSectionCritique(); }
    ~TVerrouMetaInfo() { TSingletonMetaInfo::SortirSectionCritique(); }
    TVerrouMetaInfo(const TVerrouMetaInfo&) = delete;
    TVerrouMetaInfo& operator=(const TVerrouMetaInfo&) = delete;
};

// Receives "Initialisation du module <unit>." from the initialisations that
// register classes; it does nothing.
void TracerMessageModule(const QString& texte);
