#pragma once
// Network formatters: binary formatters that also know the layout of a
// network-base stream (its header, its DATA sections, its appended command
// sections). TNetFormatter fixes the operations every format provides and
// does nothing in them; the concrete formats fill them in.
//
// A format's class-level side (its encoding, which files it accepts, its
// version, its signature) is a class object, TClasseNetFormatter, one shared
// instance per format, which also creates the format's formatters: format
// registries hold these, as the system holds class references.
//
// Command sections hold modification commands, written as objects in the
// format's command format under their short names (TFormatterAliasCommandes).

#include "Donnees/Commandes/CommandeModification.h"
#include "Donnees/Commandes/FormatterAliasCommandes.h"
#include "Donnees/NetDonnees/NetDonnee.h"
#include "Donnees/NetFormat/FichierNet.h"
#include "Objets/Serialisation/BinaryFormatter.h"

class TNetFormatter;
class TClasseNetFormatter;
// A class reference of a network format: its shared class object.
using TNetFormatterClass = const TClasseNetFormatter*;

struct INetTranslateurNomNetDonnee : virtual IInterface {
    ORVO_GUID("{AB69B256-2F5A-4B71-80F4-A321DA8A1CF4}")
    // The current name of a datum named so in the stream.
    virtual QString TraduireNomNetDonnee(const QString& nom) = 0;
};

struct INetFormatter : virtual IFormatter {
    ORVO_GUID("{C7CE68D5-9BC1-43B9-AD49-890A4CF81D71}")
    virtual void LireEnteteFichier(Ref<IResultat>& resultat) = 0;
    // A DATA section follows (its signature is then read).
    virtual bool DonneeSuivante() = 0;
    // The datum read, borrowed from the base; null when the base does not
    // know it (then skipped, with a result).
    virtual void LireNetDonnee(TCustomNetDonnee*& donnee, Ref<IResultat>& resultat) = 0;
    // A command section follows (its signature is then read).
    virtual bool CommandeSuivante() = 0;
    // The command read (the caller's); its datum is found by name in the
    // formatter's serialisation context.
    virtual void LireCommande(Possede<TCommandeModification>& commande, Ref<IResultat>& resultat) = 0;
    virtual void EcrireEnteteFichier(Ref<IResultat>& resultat) = 0;
    virtual void EcrireNetDonnee(TCustomNetDonnee* donnee, Ref<IResultat>& resultat) = 0;
    // A command section at the end of the stream.
    virtual void AjouterCommande(TCommandeModification& commande, Ref<IResultat>& resultat) = 0;
};

class TClasseNetFormatter {
public:
    virtual ~TClasseNetFormatter() = default;

    virtual TEncoding Encodage() const { return TEncoding::Utf8; }
    // Whether a stream of that leading signature and extension is this
    // format's to read; `formatter` is on the stream.
    virtual bool AccepteFichier(quint16 signature, const QString& extension, IFormatter* formatter) const;
    virtual bool IndicateurFormat() const { return false; }
    virtual quint8 VersionFormat() const = 0;
    // The stream starts with a base header.
    virtual bool GestionEnteteNetBase() const { return false; }
    // Written at the start of a stream.
    virtual quint16 Signature() const { return 0; }
    // The serialisation format of the commands in command sections.
    virtual TCustomFormatSerialisation& FormatCommandes() const { return TFSFichierCommandes::Instance(); }

    // A formatter of this format on another formatter's stream, with its
    // encoding; the position stays where it is.
    virtual Possede<TNetFormatter> CreerSurFormatter(IFormatter& formatter) const = 0;
    // A formatter of this format on a file's open physical file, whose
    // encoding becomes the format's; it keeps the file.
    virtual Possede<TNetFormatter> CreerSurFichier(INetFichier& fichier) const = 0;
};

// The class object of a format class T, whose constructors take the class
// object first, then the formatter or the file.
template <class T, class Base>
class TClasseNetFormatterDe : public Base {
public:
    Possede<TNetFormatter> CreerSurFormatter(IFormatter& formatter) const override {
        return Possede<TNetFormatter>(Creer<T>(*this, formatter));
    }
    Possede<TNetFormatter> CreerSurFichier(INetFichier& fichier) const override {
        return Possede<TNetFormatter>(Creer<T>(*this, fichier));
    }
};

class TNetFormatter : public TFormatterAliasCommandes,
                      public virtual INetFormatter,
                      public virtual INetTranslateurNomNetDonnee {
    ORVO_CLASSE(TNetFormatter, TFormatterAliasCommandes)

public:
    // Raising on stream errors, on a stream it does not own.
    TNetFormatter(const TClasseNetFormatter& classe, IFormatter& formatter);
    // Raises EExceptionLectureFichier when the file has no open physical file.
    TNetFormatter(const TClasseNetFormatter& classe, INetFichier& fichier);

    const TClasseNetFormatter& Classe() const { return FClasse; }
    // The file it was made for, null over another formatter.
    INetFichier* Fichier() const { return FFichier.get(); }

    void LireEnteteFichier(Ref<IResultat>& resultat) override { Q_UNUSED(resultat); }
    bool DonneeSuivante() override { return false; }
    void LireNetDonnee(TCustomNetDonnee*& donnee, Ref<IResultat>& resultat) override;
    bool CommandeSuivante() override { return false; }
    // Where a last command cut by an interrupted append begins, once the
    // commands are read; -1 when there is none.
    virtual qint64 DebutQueueCoupee() const { return -1; }
    void LireCommande(Possede<TCommandeModification>& commande, Ref<IResultat>& resultat) override;
    void EcrireEnteteFichier(Ref<IResultat>& resultat) override { Q_UNUSED(resultat); }
    void EcrireNetDonnee(TCustomNetDonnee* donnee, Ref<IResultat>& resultat) override;
    void AjouterCommande(TCommandeModification& commande, Ref<IResultat>& resultat) override;
    QString TraduireNomNetDonnee(const QString& nom) override { return nom; }

    // The base version recorded in the stream and the format's version,
    // without loading anything: 1 read, -1 not readable.
    virtual qint32 LireVersion(TypeVersion& version, quint8& versionFormat) = 0;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

    // The file's base, null without file or base.
    IBaseNetFichier* BaseFichier() const { return FFichier ? FFichier->GetBase() : nullptr; }
    // The file's path, empty without file.
    QString CheminFichier() const { return FFichier ? FFichier->GetChemin() : QString(); }

private:
    const TClasseNetFormatter& FClasse;
    Ref<INetFichier> FFichier;
};
