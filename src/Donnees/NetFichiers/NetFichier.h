#pragma once
// A file of a network base: its path and extension, the network data it
// holds, the format registry that chooses its reading format, and its open
// physical file. It reads itself (header, data, appended commands), writes
// itself whole (built in memory, then put in place of the stored file in one
// rename), appends commands at its end, copies itself and switches its data
// to partial sending. Owned by its base.

#include "Donnees/NetFichiers/FichierReseau.h"
#include "Donnees/NetFichiers/RemplacementFichiers.h"
#include "Donnees/NetFormat/ListeNetFormatterClass.h"

#include "Objets/Noyau/ObjetInterfacable.h"

#include "Plateforme/Rtl/ChaineRessource.h"

ORVO_CHAINE_RESSOURCE(NetFichier, PasALire_SS, u"Le fichier %s n'est pas à lire dans la version %s")
ORVO_CHAINE_RESSOURCE(NetFichier, FormatInconnu, u"TNetFichier.Lire : Format de fichier inconnu")
ORVO_CHAINE_RESSOURCE(NetFichier, ErreurLecture_S, u"TNetFichier.Lire : Erreur de lecture %s")
ORVO_CHAINE_RESSOURCE(NetFichier, ErreurLectureDonnees, u"Erreur de lecture donnees")
ORVO_CHAINE_RESSOURCE(NetFichier, ErreurLectureDonnee_S, u"Erreur de lecture donnees %s")
ORVO_CHAINE_RESSOURCE(NetFichier, ErreurLectureCommandes_S, u"%s : Erreur de lecture")
ORVO_CHAINE_RESSOURCE(NetFichier, AucuneClasseEcriture, u"TNetFichier.Ecrire : Aucune classe d'écriture trouvée")
ORVO_CHAINE_RESSOURCE(NetFichier, ErreurEcriture_S, u"TNetFichier.Ecrire : Erreur sur écriture %s")
ORVO_CHAINE_RESSOURCE(NetFichier, ErreurEcritureCommandes_S,
                      u"TNetFichier.EcrireCommandes : Erreur sur écriture commandes %s")
ORVO_CHAINE_RESSOURCE(NetFichier, FichierOuvertInvalide, u"Fichier ouvert invalide")
ORVO_CHAINE_RESSOURCE(NetFichier, ReouvertureImpossible, u"RéOuverture fichier impossible")
ORVO_CHAINE_RESSOURCE(NetFichier, CreationImpossible_S, u"Impossible de créer le fichier %s")
ORVO_CHAINE_RESSOURCE(NetFichier, Inexistant_S, u"Le fichier %s n'existe pas")
ORVO_CHAINE_RESSOURCE(NetFichier, OuvertureImpossible_S, u"Impossible d'ouvrir le fichier %s")
ORVO_CHAINE_RESSOURCE(NetFichier, CopieImpossible_SS, u"Impossible de copier le fichier %s en %s")
ORVO_CHAINE_RESSOURCE(NetFichier, CommandeCoupee_S,
                      u"Le fichier %s finit par une commande incomplète, écartée (écriture interrompue)")
ORVO_CHAINE_RESSOURCE(NetFichier, CommandeCoupee_DD, u"%d octets écartés à la position %d")

class TNetFichier : public TObjetInterfacable, public virtual INetFichier, public virtual INetEnvoiPartiel {
    ORVO_CLASSE(TNetFichier, TObjetInterfacable)

public:
    TNetFichier(IBaseNetFichier& base, const QString& extension);
    ~TNetFichier() override;

    void SetListeFormatters(const Ref<IListeNetFormatterClass>& formats) { FFormats = formats; }
    const Ref<IListeNetFormatterClass>& ListeFormatters() const { return FFormats; }
    // Compared with the base version before reading (see Lisible).
    void SetVersion(const TypeVersion& version) { FVersion = version; }
    const TypeVersion& Version() const { return FVersion; }
    // How long Ouvrir with attendre keeps trying.
    void SetAttente(const TypeAttenteOuverture& attente) { FAttente = attente; }
    bool CommandesAjoutees() const { return FCommandesAjoutees; }
    // The save of several files that a write without destination joins
    // (borrowed for its duration); without one, the file is a save alone.
    void SetRemplacement(TRemplacementFichiers* remplacement) { FRemplacement = remplacement; }

    // Readable in the base's version: the base version cut to three numbers
    // is at least the file's own (no data, or a parameters file), or else at
    // least one datum's.
    bool Lisible();
    // The open file is still the one at its path; a file that is not is
    // opened again in the base's mode when asked, otherwise, or when that
    // fails, EExceptionEcritureFichier is raised.
    void VerifierFichierOuvert(bool reouvrir);

    // INetFichier
    void AjouterDonnee(TCustomNetDonnee* donnee) override;
    void SetExtension(const QString& extension) override;
    QString GetExtension() override { return FExtension; }
    QString GetChemin() override { return FChemin; }
    void SetChemin(const QString& chemin, bool prendreExtension, Ref<IResultat>& resultat) override;
    bool Existe() override;
    bool Supprimer() override;
    IFormatter* GetFormatterFichierReseau() override;
    // The open physical file (borrowed), null when none is open.
    TFichierReseau* GetFichierReseau() { return FFichier.get(); }
    // Puts another physical file in place of the open one, handed back.
    Possede<TFichierReseau> EchangerFichierReseau(Possede<TFichierReseau> fichier);
    IBaseNetFichier* GetBase() override { return FBase; }
    qint32 NombreDonnees() override { return qint32(FDonnees.size()); }
    TCustomNetDonnee* Donnee(qint32 position) override;
    void Copier(const QString& cible, qint32 mode, Ref<IResultat>& resultat, bool appliquerExtension) override;
    void EcrireDansFormatter(IBinaryFormatter& formatter) override;
    bool ParcourirFlux(const std::function<void(const QString&, TStream&)>& visiteur) override;
    void Creer(TypeModeOuvertureFichier mode, Ref<IResultat>& resultat) override;
    void Ouvrir(TypeModeOuvertureFichier mode, bool attendre, Ref<IResultat>& resultat) override;
    void Fermer() override;
    void Vider() override;
    qint64 Taille() override;
    bool IndicateurFormat() override;
    void Lire(IObservateurLibelle* observateur, IProgressionNet* progression, Ref<IResultat>& resultat,
              QList<TCustomNetDonnee*>* donneesLues = nullptr) override;
    // Without destination, the stored file is replaced only when every datum
    // wrote; otherwise it stays as it was and the errors are the result.
    void Ecrire(IBinaryFormatter* destination, IProgressionNet* progression, Ref<IResultat>& resultat) override;
    // No open file raises EExceptionEcritureFichier.
    void EcrireCommandes(const QList<TCommandeModification*>& commandes, Ref<IResultat>& resultat) override;
    // The stream is read through a physical file over it, in place of the
    // open one, kept meanwhile.
    void SetFluxLecture(TStream* flux) override;

    // INetEnvoiPartiel: the file's data follow it.
    void DebutEnvoiPartiel() override {}
    void FinEnvoiPartiel() override {}
    bool GetEnvoiPartiel() override { return FEnvoiPartiel; }
    void SetEnvoiPartiel(bool valeur) override;

protected:
    bool ChercherInterface(const TGUID& iid, void** obj) override;
    void AvantDestruction() override;

    virtual void LireEntete(TNetFormatter& formatter, Ref<IResultat>& resultat);
    virtual void LireDonnees(TNetFormatter& formatter, IObservateurLibelle* observateur,
                             IProgressionNet* progression, Ref<IResultat>& resultat,
                             QList<TCustomNetDonnee*>* donneesLues);
    virtual void LireCommandes(TNetFormatter& formatter, Ref<IResultat>& resultat);
    virtual void EcrireEntete(TNetFormatter& formatter, Ref<IResultat>& resultat);
    virtual void EcrireDonnees(TNetFormatter& formatter, IProgressionNet* progression, Ref<IResultat>& resultat);

private:
    void SurSuppressionDonnee(TCustomNetDonnee* donnee);
    bool EstParametres();
    // A formatter of `classe` over the open physical file, in the base's context.
    Possede<TNetFormatter> FormatterSurFichier(TNetFormatterClass classe);

    IBaseNetFichier* FBase;  // borrowed: the base owns the file
    Ref<IContexteSerialisation> FContexte;
    QString FExtension;
    QString FChemin;
    QList<TCustomNetDonnee*> FDonnees;  // borrowed, in the order added
    Ref<IListeNetFormatterClass> FFormats;
    TypeVersion FVersion;
    Possede<TFichierReseau> FFichier;
    Possede<TFichierReseau> FFichierStocke;  // the open one while another stream is read
    bool FFluxLecture = false;
    TypeAttenteOuverture FAttente;
    bool FCommandesAjoutees = false;
    bool FEnvoiPartiel = false;
    // Where the whole commands of the stored file end when a cut one follows
    // them (-1: none): the next append starts there.
    qint64 FFinCommandesEntieres = -1;
    TRemplacementFichiers* FRemplacement = nullptr;
};
