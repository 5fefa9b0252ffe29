#pragma once
// The network-database stream: the file header (276 bytes), the base header
// (44 bytes), the "PARAM" section (in the parameters file only: the other
// files of a base go straight to their data), one "DATA" section per network
// datum and, appended at the end, one "CMD" section per modification command:
//
//     "PARAM" size payload
//     "DATA"  NomDonnee NomDeLaClasse size payload
//     "CMD"   size payload
//
// Strings are the binary format's (Int32 byte count, UTF-8 bytes); each size
// counts its payload's bytes and is checked on reading: the section must end
// exactly there; a stream ends with its last section. The format also walks a stream into its skeleton and copies
// a stream from it, leaving chosen tables out.

#include "Donnees/NetFormat/EnsembleString.h"
#include "Donnees/NetFormat/EntetesNetFichier.h"
#include "Donnees/NetFormat/NetFormatter.h"
#include "Donnees/NetFormat/SqueletteNetFichier.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(NetDatabase, ErreurChargementEntete_S, u"LireEnteteFichier %s : Erreur chargement")
ORVO_CHAINE_RESSOURCE(NetDatabase, TablesManquantes, u"Nombre de tables lues inférieur au nombre de tables écrites")
ORVO_CHAINE_RESSOURCE(NetDatabase, DonneeInconnue_S,
                      u"La netdonnee %s est écrite dans le fichier mais n'est plus connue (peut-être normal)")
ORVO_CHAINE_RESSOURCE(NetDatabase, DifferenceTaille_S, u"Différence de taille écrite et lue de la netdonnee %s")
ORVO_CHAINE_RESSOURCE(NetDatabase, ErreurLectureDonnee_S, u"LireDonnee %s : Erreur chargement")
ORVO_CHAINE_RESSOURCE(NetDatabase, ErreurChargementCommande_S, u"LireCommande %s : Erreur chargement")

// The format's walk and copy by sections.
struct INetFormatterMonoFichier : virtual IInterface {
    ORVO_GUID("{D8AE344D-0C41-4DD1-A594-E9D5D837969B}")
    // The readings, recording each section in the builder instead of loading it.
    virtual void LireEnteteFichierSquelette(TConstructeurSquelette& constructeur, Ref<IResultat>& resultat) = 0;
    virtual void LireNetDonneeSquelette(TCustomNetDonnee*& donnee, TConstructeurSquelette& constructeur,
                                        Ref<IResultat>& resultat) = 0;
    virtual void LireCommandeSquelette(TConstructeurSquelette& constructeur, Ref<IResultat>& resultat) = 0;
    // The skeleton of the whole stream, the position kept; the cutter may be
    // null. A stream that cannot be walked raises.
    virtual Possede<TSqueletteNetFichier> ConstruireSquelette(IDecoupeurDonneesBrutes* decoupeur) = 0;
    // Copies the elements of the kinds asked (none: every kind) from this
    // stream to the destination's, leaving out the DATA sections named in
    // `exclues`; the base header copied counts the DATA sections copied.
    // A write that fails or falls short raises EExceptionEcritureFichier.
    virtual void EcrireSquelette(TSqueletteNetFichier& squelette, IBinaryFormatter& destination,
                                 const TypeGenresElementsSquelette& genres, const QStringList& exclues) = 0;
};

// The class-level side of the network-database formats; VersionFormat is
// each concrete format's.
class TClasseNetDatabaseFormatter : public TClasseNetFormatter {
public:
    // The signature alone decides.
    bool AccepteFichier(quint16 signature, const QString& extension, IFormatter* formatter) const override;
    bool GestionEnteteNetBase() const override { return true; }
};

class TNetDatabaseFormatter : public TNetFormatter, public virtual INetFormatterMonoFichier {
    ORVO_CLASSE(TNetDatabaseFormatter, TNetFormatter)

public:
    using TNetFormatter::TNetFormatter;

    // Reads the headers and the "PARAM" section, which a parameters file must
    // have; without a file the parameters are stepped over. Raises
    // EExceptionLectureStream.
    void LireEnteteFichier(Ref<IResultat>& resultat) override;
    bool DonneeSuivante() override;
    void LireNetDonnee(TCustomNetDonnee*& donnee, Ref<IResultat>& resultat) override;
    // Bytes left after the last command section fail the read, unless they
    // are a last command cut short (see DebutQueueCoupee).
    bool CommandeSuivante() override;
    qint64 DebutQueueCoupee() const override { return FDebutQueueCoupee; }
    // Reads the command in the format's command format; the errors of its
    // content pass on as they are.
    void LireCommande(Possede<TCommandeModification>& commande, Ref<IResultat>& resultat) override;
    // Raise EExceptionEcritureFichier on a failed write.
    void EcrireEnteteFichier(Ref<IResultat>& resultat) override;
    void EcrireNetDonnee(TCustomNetDonnee* donnee, Ref<IResultat>& resultat) override;
    // Raises EExceptionEcritureCommande on any failure.
    void AjouterCommande(TCommandeModification& commande, Ref<IResultat>& resultat) override;
    qint32 LireVersion(TypeVersion& version, quint8& versionFormat) override;

    void LireEnteteFichierSquelette(TConstructeurSquelette& constructeur, Ref<IResultat>& resultat) override {
        LireEntete(&constructeur, resultat);
    }
    void LireNetDonneeSquelette(TCustomNetDonnee*& donnee, TConstructeurSquelette& constructeur,
                                Ref<IResultat>& resultat) override {
        LireDonnee(donnee, &constructeur, resultat);
    }
    void LireCommandeSquelette(TConstructeurSquelette& constructeur, Ref<IResultat>& resultat) override {
        LireCommandeAvec(nullptr, &constructeur, resultat);
    }
    Possede<TSqueletteNetFichier> ConstruireSquelette(IDecoupeurDonneesBrutes* decoupeur) override;
    void EcrireSquelette(TSqueletteNetFichier& squelette, IBinaryFormatter& destination,
                         const TypeGenresElementsSquelette& genres, const QStringList& exclues) override;

    // The last headers read or written.
    const TypeEnteteNetFichier& EnteteNetFichier() const { return FEnteteNetFichier; }
    const TypeEnteteNetBase& EnteteNetBase() const { return FEnteteNetBase; }

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;

private:
    void LireEntete(TConstructeurSquelette* constructeur, Ref<IResultat>& resultat);
    void LireDonnee(TCustomNetDonnee*& donnee, TConstructeurSquelette* constructeur, Ref<IResultat>& resultat);
    // Reads the command into `commande`, or records the section in the
    // builder, or steps over it when given neither.
    void LireCommandeAvec(Possede<TCommandeModification>* commande, TConstructeurSquelette* constructeur,
                          Ref<IResultat>& resultat);
    void EcrireBrut(const QByteArray& octets);

    TypeEnteteNetFichier FEnteteNetFichier;
    TypeEnteteNetBase FEnteteNetBase;
    qint32 FNombreDonneesLues = 0;
    qint64 FDebutQueueCoupee = -1;
};
