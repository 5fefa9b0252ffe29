/*
 * Reads and writes the network-base stream: two fixed headers, an optional sized PARAM section,
 * sized DATA sections (name, class name, serialized datum), then sized appended commands. Reading
 * goes LireEntete, then DonneeSuivante and LireDonnee repeatedly, then CommandeSuivante and
 * LireCommande; each sized section must end exactly at its recorded end. Given a skeleton builder,
 * the same readers record section bounds instead of loading anything, and EcrireSquelette copies
 * the chosen sections byte for byte. Stream failures become read or write exceptions, while
 * network exceptions pass through unchanged.
 */
#include "Donnees/NetFormat/NetDatabaseFormatter.h"

#include "Donnees/NetFormat/SectionsNet.h"
#include "Objets/Parametres/ExceptionNet.h"
#include "Objets/Serialisation/FormatSerialisation.h"

#include "Plateforme/Rtl/Format.h"
#include "Plateforme/TypeInfo/CodecEnregistrement.h"

bool TClasseNetDatabaseFormatter::AccepteFichier(quint16 signature, const QString& extension,
                                                 IFormatter* formatter) const {
    Q_UNUSED(extension);
    Q_UNUSED(formatter);
    // The extension and formatter play no part: only the stream's 16-bit signature selects this
    // format.
    return signature == Signature();
}

namespace {
[[noreturn]] void RefuserLecture(const QString& message) { throw EExceptionLectureStream(CreerRef<TErreur>(message)); }

// A stream-level failure of `lecture` becomes the read error of the section;
// the network errors raised on the way go on as they are.
template <class F>
void LireSinonRefuser(const QString& message, F&& lecture) {
    // The EExceptionNet handler comes first, so a network error is rethrown as it is before the
    // general Exception handler could replace it with the section's read error.
    try {
        lecture();
    } catch (const EExceptionNet&) {
        throw;
    } catch (const Exception&) {
        RefuserLecture(message);
    }
}

template <class F>
void EcrireSinonRefuser(F&& ecriture) {
    try {
        ecriture();
    } catch (const EExceptionNet&) {
        throw;
    } catch (const Exception&) {
        // Any other failure becomes a write error that carries no result.
        throw EExceptionEcritureFichier(Ref<IResultat>());
    }
}
}  // namespace

bool TNetDatabaseFormatter::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<INetFormatterMonoFichier>(this, iid, obj) || TNetFormatter::ChercherInterface(iid, obj);
}

// ---- writing

void TNetDatabaseFormatter::EcrireBrut(const QByteArray& octets) {
    EcrireSinonRefuser([&] { GetStream()->WriteBuffer(octets.constData(), octets.size()); });
}

void TNetDatabaseFormatter::EcrireEnteteFichier(Ref<IResultat>& resultat) {
    IBaseNetFichier* base = BaseFichier();
    // Version 1.1 is always written, so a reader takes the 44-byte base header, never the 4-byte
    // 1.0 form.
    FEnteteNetFichier = TypeEnteteNetFichier();
    FEnteteNetFichier.Signature = Classe().Signature();
    FEnteteNetFichier.VersionFichier = 1;
    FEnteteNetFichier.SousVersionFichier = 1;
    // Without a base, as for a formatter over another formatter's stream, the version, count and
    // identifier keep their defaults.
    if (base) FEnteteNetFichier.VersionBase = VersionVersNetVersion(base->VersionCourante());
    EcrireBrut(EncoderEnregistrement(FEnteteNetFichier));

    // LireEntete checks the same class flag, so a base header is written exactly when it will be
    // read.
    if (Classe().GestionEnteteNetBase()) {
        FEnteteNetBase = TypeEnteteNetBase();
        if (base) {
            // The DATA sections that follow: in a base kept in several files,
            // only this file's.
            FEnteteNetBase.NombreNetDonnees =
                base->NombreFichiers() > 1 ? Fichier()->NombreDonnees() : base->NombreNetDonnees();
            FEnteteNetBase.IdentifiantBase.FromString(base->GetIdentifiant());
        }
        EcrireBrut(EncoderEnregistrement(FEnteteNetBase));
    }

    // Only a file that offers INetFichierParametres gets a PARAM section (its name, then a sized
    // block), and LireEntete refuses such a file without one.
    if (Ref<INetFichierParametres> parametres = Supports<INetFichierParametres>(Fichier())) {
        EcrireSinonRefuser([&] { WriteString(QString::fromLatin1(SectionsNet::kParametres)); });
        SectionsNet::EcrireTaillee(*this, [&] { parametres->EcrireParametres(this, resultat); });
    }
}

void TNetDatabaseFormatter::EcrireNetDonnee(TCustomNetDonnee* donnee, Ref<IResultat>& resultat) {
    EcrireSinonRefuser([&] {
        WriteString(QString::fromLatin1(SectionsNet::kDonnee));
        WriteString(donnee->Nom());
        WriteString(donnee->ClassName());
    });
    // A datum that fails to serialize reports through resultat instead of raising, and the call
    // returns normally.
    try {
        SectionsNet::EcrireTaillee(
            *this, [&] { TCustomFormatSerialisation::SerialiserObjet(TFSComplet::Instance(), donnee, this); });
    } catch (EExceptionSerializationNetDonnee& e) {
        resultat = e.GetResultat();
    }
}

void TNetDatabaseFormatter::AjouterCommande(TCommandeModification& commande, Ref<IResultat>& resultat) {
    Q_UNUSED(resultat);
    try {
        TStream& flux = *GetStream();
        // Commands always go at the end of the stream, whatever its current position.
        flux.Seek(0, soEnd);
        WriteString(QString::fromLatin1(SectionsNet::kCommande));
        SectionsNet::EcrireTaillee(*this, [&] { WriteObject(&commande, Classe().FormatCommandes()); });
    } catch (const EExceptionEcritureCommande&) {
        throw;
    } catch (EResultat& e) {
        throw EExceptionEcritureCommande(e.GetResultat());
    } catch (const Exception& e) {
        throw EExceptionEcritureCommande(CreerRef<TErreur>(e.Message()));
    }
}

// ---- reading

void TNetDatabaseFormatter::LireEntete(TConstructeurSquelette* constructeur, Ref<IResultat>& resultat) {
    const QString message = Format(NetDatabase_RS_ErreurChargementEntete_S.Texte(), {CheminFichier()});
    // With a skeleton builder the base is left alone: the headers go to the builder instead of
    // setting the base's identifier and version.
    IBaseNetFichier* base = constructeur ? nullptr : BaseFichier();
    const bool enteteBase = Classe().GestionEnteteNetBase();

    // Reset here so that DonneeSuivante counts only this reading's DATA sections against the
    // header.
    FNombreDonneesLues = 0;
    LireSinonRefuser(message, [&] {
        QByteArray octets(TypeEnteteNetFichier::Taille, Qt::Uninitialized);
        ReadBuffer(octets.data(), qint32(octets.size()));
        DecoderEnregistrement(octets, FEnteteNetFichier);
        if (!enteteBase) return;
        FEnteteNetBase = TypeEnteteNetBase();
        // A 1.0 file's base header is only the 4-byte count, so the identifier stays empty after
        // the reset.
        if (FEnteteNetFichier.EstVersion10()) {
            ReadLongInt(FEnteteNetBase.NombreNetDonnees);
        } else {
            octets.resize(TypeEnteteNetBase::Taille);
            ReadBuffer(octets.data(), qint32(octets.size()));
            DecoderEnregistrement(octets, FEnteteNetBase);
        }
    });
    // A count that cannot be what was written.
    if (FEnteteNetBase.NombreNetDonnees < 0) RefuserLecture(message);
    if (enteteBase && base) base->SetIdentifiant(FEnteteNetBase.IdentifiantBase.TexteBorne());

    if (constructeur)
        constructeur->GererEnteteFichier(FEnteteNetFichier, enteteBase, FEnteteNetBase);
    else if (base)
        base->SurVersionFichierLue(NetVersionVersVersion(FEnteteNetFichier.VersionBase));

    // Only the parameters file carries a parameters section: in any other
    // file the data follow the headers. A parameters file without one would
    // lose the base parameters.
    Ref<INetFichierParametres> parametres = constructeur ? nullptr : Supports<INetFichierParametres>(Fichier());
    qint64 fin = 0;
    bool section = false;
    LireSinonRefuser(message, [&] {
        // The builder gets the position before the PARAM signature is probed.
        if (constructeur) constructeur->FPositionSignature = GetStream()->Position();
        section = SectionsNet::LireSignature(*GetStream(), SectionsNet::kParametres);
        if (section) fin = SectionsNet::LireFin(*this);
    });
    if (!section) {
        if (parametres) RefuserLecture(message);
        return;
    }

    if (constructeur)
        constructeur->GererParametresBase(fin);
    else if (parametres)
        parametres->LireParametres(this, resultat);
    // When nothing reads the parameters (a skeleton pass, or a file without them), the section is
    // skipped to its end.
    if (!parametres) LireSinonRefuser(message, [&] { SectionsNet::Atteindre(*GetStream(), fin); });

    // Whoever read the section must stop exactly at its recorded end; any other position means the
    // sizes disagree and the read is refused.
    if (GetStream()->Position() != fin) RefuserLecture(message);
}

void TNetDatabaseFormatter::LireEnteteFichier(Ref<IResultat>& resultat) { LireEntete(nullptr, resultat); }

bool TNetDatabaseFormatter::DonneeSuivante() {
    if (SectionsNet::LireSignature(*GetStream(), SectionsNet::kDonnee)) return true;
    // When no more DATA sections come, the count read must match the base header's count: a header
    // of 5 with 4 sections read raises missing tables.
    if (Classe().GestionEnteteNetBase() && FNombreDonneesLues != FEnteteNetBase.NombreNetDonnees)
        RefuserLecture(NetDatabase_RS_TablesManquantes.Texte());
    return false;
}

bool TNetDatabaseFormatter::CommandeSuivante() {
    TStream& flux = *GetStream();
    // A last command cut by an interrupted append is left out: the whole
    // ones before it are the journal.
    if (const qint64 debut = flux.Position(); SectionsNet::SectionCoupee(flux, SectionsNet::kCommande)) {
        FDebutQueueCoupee = debut;
        flux.Seek(0, soEnd);
        return false;
    }
    // A command section is only a whole one past the cut-tail check.
    if (SectionsNet::LireSignature(flux, SectionsNet::kCommande)) return true;
    // Commands close the stream: bytes after them are a cut or damaged section.
    if (flux.Position() < flux.Size())
        RefuserLecture(Format(NetDatabase_RS_ErreurChargementCommande_S.Texte(), {CheminFichier()}));
    return false;
}

void TNetDatabaseFormatter::LireNetDonnee(TCustomNetDonnee*& donnee, Ref<IResultat>& resultat) {
    LireDonnee(donnee, nullptr, resultat);
}

void TNetDatabaseFormatter::LireDonnee(TCustomNetDonnee*& donnee, TConstructeurSquelette* constructeur,
                                       Ref<IResultat>& resultat) {
    // The output is cleared first, so it stays null for a skeleton pass or for a name the base
    // does not know.
    donnee = nullptr;
    QString nom;
    QString nomClasse;
    qint64 fin = 0;
    // The name is not known yet, so a failure here reports with an empty name.
    LireSinonRefuser(Format(NetDatabase_RS_DifferenceTaille_S.Texte(), {QString()}), [&] {
        ReadString(nom);
        ReadString(nomClasse);  // for information only
        fin = SectionsNet::LireFin(*this);
    });
    const QString message = Format(NetDatabase_RS_DifferenceTaille_S.Texte(), {nom});

    if (constructeur) {
        constructeur->GererNetDonnee(nom, fin);
        // A skeleton pass records the section's bounds and jumps over it without deserializing
        // anything.
        SectionsNet::Atteindre(*GetStream(), fin);
    } else if (IBaseNetFichier* base = BaseFichier();
               TCustomNetDonnee* connue = base ? base->GetNetDonnee(nom) : nullptr) {
        try {
            TCustomFormatSerialisation::DeserialiserObjet(TFSComplet::Instance(), connue, this);
        } catch (EExceptionDeserializationNetDonnee& e) {
            resultat = e.GetResultat();
        } catch (const Exception& e) {
            // A datum that cannot be read stops at its section's end, which
            // is known: the other data are read all the same.
            Ref<IErreur> racine;
            ChainerErreurTexte(CreerRef<TErreur>(e.Message()), racine,
                               Format(NetDatabase_RS_ErreurLectureDonnee_S.Texte(), {nom}));
            resultat = racine;
            ReinitialiserStatut();
            // The formatter's status is reset before jumping to the recorded end, so the next
            // sections can still be read.
            SectionsNet::Atteindre(*GetStream(), fin);
        }
        // A datum read with errors is still handed back, and resultat carries the failure.
        donnee = connue;
    } else {
        // A datum the base no longer has is skipped and reported through resultat, not raised.
        SectionsNet::Atteindre(*GetStream(), fin);
        resultat = CreerRef<TErreur>(Format(NetDatabase_RS_DonneeInconnue_S.Texte(), {nom}));
    }
    // Every section counts toward the header total, including skipped or failed ones.
    ++FNombreDonneesLues;
    if (GetStream()->Position() != fin) RefuserLecture(message);
}

void TNetDatabaseFormatter::LireCommande(Possede<TCommandeModification>& commande, Ref<IResultat>& resultat) {
    LireCommandeAvec(&commande, nullptr, resultat);
}

void TNetDatabaseFormatter::LireCommandeAvec(Possede<TCommandeModification>* commande,
                                             TConstructeurSquelette* constructeur, Ref<IResultat>& resultat) {
    Q_UNUSED(resultat);
    if (commande) *commande = nullptr;
    const QString message = Format(NetDatabase_RS_ErreurChargementCommande_S.Texte(), {CheminFichier()});
    qint64 fin = 0;
    LireSinonRefuser(message, [&] { fin = SectionsNet::LireFin(*this); });
    if (constructeur) constructeur->GererCommande(fin);
    Possede<TCommandeModification> lue;
    // Only a real read with an output deserializes the command; a skeleton pass, or a call with no
    // output, skips to the section's end.
    if (commande && !constructeur)
        lue = LireCommandeModification(this, Classe().FormatCommandes());
    else
        SectionsNet::Atteindre(*GetStream(), fin);
    // A command that did not fill its section exactly is not handed out.
    if (GetStream()->Position() != fin) RefuserLecture(message);
    // The output is set only after the end check passes, so a command that did not fill its
    // section exactly never reaches the caller.
    if (commande) *commande = std::move(lue);
}

// versionFormat is set even on failure. The version is read from the file header at offset 0 and
// the position is then restored; a short or unreadable header gives -1.
qint32 TNetDatabaseFormatter::LireVersion(TypeVersion& version, quint8& versionFormat) {
    versionFormat = Classe().VersionFormat();
    TStream& flux = *GetStream();
    const qint64 position = flux.Position();
    qint32 statut = -1;
    try {
        QByteArray octets(TypeEnteteNetFichier::Taille, Qt::Uninitialized);
        flux.SetPosition(0);
        flux.ReadBuffer(octets.data(), octets.size());
        version = NetVersionVersVersion(DecoderEnregistrement<TypeEnteteNetFichier>(octets).VersionBase);
        statut = 1;
    } catch (const Exception&) {
        statut = -1;
    }
    flux.SetPosition(position);
    return statut;
}

// ---- skeleton

Possede<TSqueletteNetFichier> TNetDatabaseFormatter::ConstruireSquelette(IDecoupeurDonneesBrutes* decoupeur) {
    TStream& flux = *GetStream();
    const qint64 position = flux.Position();
    Possede<TSqueletteNetFichier> squelette(new TSqueletteNetFichier);
    TConstructeurSquelette constructeur(*squelette, decoupeur, flux);
    try {
        Ref<IResultat> resultat;
        // The walk starts at offset 0 with the same readers as a loading, in skeleton mode, and
        // the position is restored whether it succeeds or raises.
        flux.SetPosition(0);
        LireEntete(&constructeur, resultat);
        TCustomNetDonnee* donnee = nullptr;
        // The position is recorded before each probe, so each section's signature position is
        // known to the builder.
        while ((constructeur.FPositionSignature = flux.Position(), DonneeSuivante()))
            LireDonnee(donnee, &constructeur, resultat);
        while ((constructeur.FPositionSignature = flux.Position(), CommandeSuivante()))
            LireCommandeAvec(nullptr, &constructeur, resultat);
    } catch (...) {
        flux.SetPosition(position);
        throw;
    }
    flux.SetPosition(position);
    return squelette;
}

void TNetDatabaseFormatter::EcrireSquelette(TSqueletteNetFichier& squelette, IBinaryFormatter& destination,
                                            const TypeGenresElementsSquelette& genres, const QStringList& exclues) {
    TypeEnsembleString exclus;
    // The names to leave out go into a sorted set, for binary-search lookups in copie.
    for (const QString& nom : exclues) exclus.Ajouter(nom);
    // An empty genres list means every kind of element is copied.
    const auto demande = [&](TypeGenreElementSquelette genre) { return genres.isEmpty() || genres.contains(genre); };
    const auto copie = [&](const TElementSquelette& element) {
        return demande(element.FGenre) && !(element.FGenre == GES_NetDonnee && exclus.Contient(element.FNom));
    };

    TStream& source = *GetStream();
    TStream& cible = *destination.GetStream();
    const qint64 position = source.Position();
    try {
        EcrireSinonRefuser([&] {
            if (demande(GES_EnteteNetFichier)) {
                const QByteArray octets = EncoderEnregistrement(squelette.FEnteteNetFichier);
                cible.WriteBuffer(octets.constData(), octets.size());
            }
            if (demande(GES_EnteteNetBase) && squelette.FGestionEnteteNetBase) {
                TypeEnteteNetBase entete = squelette.FEnteteNetBase;
                // The count is recomputed from the DATA sections actually copied (6 sections with
                // 2 left out give 4), so DonneeSuivante's count check passes on the copy.
                entete.NombreNetDonnees = 0;
                for (qint32 i = 0; i < squelette.GetNombreElements(); ++i) {
                    const TElementSquelette& element = squelette.GetElement(i);
                    if (element.FGenre == GES_NetDonnee && copie(element)) ++entete.NombreNetDonnees;
                }
                const QByteArray octets = EncoderEnregistrement(entete);
                cible.WriteBuffer(octets.constData(), octets.size());
            }
            for (qint32 i = 0; i < squelette.GetNombreElements(); ++i) {
                const TElementSquelette& element = squelette.GetElement(i);
                // Elements with no bytes are skipped; the others copy their recorded range from
                // FDebut, and a short copy raises a write error.
                if (!copie(element) || element.FTaille <= 0) continue;
                source.SetPosition(element.FDebut);
                if (cible.CopyFrom(source, element.FTaille) != element.FTaille)
                    throw EExceptionEcritureFichier(Ref<IResultat>());
            }
        });
    } catch (...) {
        // The source position is restored before the failure propagates, as on success.
        source.SetPosition(position);
        throw;
    }
    source.SetPosition(position);
}
