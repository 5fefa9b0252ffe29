#include "Donnees/NetUtilisateurs/FluxBaseUtilisateurs.h"

#include "Donnees/NetFormat/NetDatabaseFormatter.h"
#include "Donnees/NetUtilisateurs/ListeNetFormatterClassBaseUtilisateurs.h"
#include "Objets/Parametres/ExceptionNet.h"

ORVO_CHAINE_RESSOURCE(FluxBaseUtilisateurs, FormatInconnu, u"Format de la base utilisateurs inconnu")

TFluxBaseUtilisateurs::TFluxBaseUtilisateurs(const TypeVersion& versionCourante, const QString& identifiant)
    : TObjetInterfacable(false),
      FVersionCourante(versionCourante),
      FIdentifiant(identifiant),
      FTables(0, 2),
      FProfils(::Creer<TSectionTableUtilisateurs<TypeNetProfilServeur>>(NomsTablesUtilisateurs::kProfils)),
      FUtilisateurs(::Creer<TSectionTableUtilisateurs<TypeNetUtilisateur>>(NomsTablesUtilisateurs::kUtilisateurs)),
      FGroupes(::Creer<TSectionTableUtilisateurs<TypeNetGroupeUtilisateurs>>(NomsTablesUtilisateurs::kGroupes)),
      FAffectations(
          ::Creer<TSectionTableUtilisateurs<TypeNetAffectationUtilisateur>>(NomsTablesUtilisateurs::kAffectations)),
      FFormats(CreerRef<TListeNetFormatterClassBaseUtilisateurs>()) {}

TFluxBaseUtilisateurs::~TFluxBaseUtilisateurs() = default;

bool TFluxBaseUtilisateurs::ChercherInterface(const TGUID& iid, void** obj) {
    return ChercherParmi<IBaseNetFichier, IInfosNetBase, IBaseNetUtilisateurs, INetFichier, INetFichierParametres>(
               this, iid, obj) ||
           TObjetInterfacable::ChercherInterface(iid, obj);
}

QList<TCustomNetDonnee*> TFluxBaseUtilisateurs::Sections() const {
    return {FProfils.get(), FUtilisateurs.get(), FGroupes.get(), FAffectations.get()};
}

TCustomNetDonnee* TFluxBaseUtilisateurs::Donnee(qint32 position) {
    const QList<TCustomNetDonnee*> sections = Sections();
    return position >= 0 && position < sections.size() ? sections[position] : nullptr;
}

TCustomNetDonnee* TFluxBaseUtilisateurs::GetNetDonnee(const QString& nom) {
    for (TCustomNetDonnee* section : Sections())
        if (section->Nom() == nom) return section;
    return nullptr;
}

void TFluxBaseUtilisateurs::Lire(const QByteArray& octets, QList<Ref<IResultat>>* resultats) {
    FPhysique.reset(::Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    FPhysique->GetStream()->WriteBuffer(octets.constData(), octets.size());
    FPhysique->GetStream()->SetPosition(0);
    TNetFormatterClass classe = FFormats->ClasseLecture(*this);
    if (!classe) throw EExceptionFormatFichierInconnu(CreerRef<TErreur>(FluxBaseUtilisateurs_RS_FormatInconnu.Texte()));

    Possede<TNetFormatter> formatter = classe->CreerSurFichier(*this);
    const auto noter = [&](Ref<IResultat>& resultat) {
        if (resultat && resultats) resultats->append(resultat);
        resultat = nullptr;
    };
    Ref<IResultat> resultat;
    formatter->LireEnteteFichier(resultat);
    noter(resultat);
    TCustomNetDonnee* donnee = nullptr;
    while (formatter->DonneeSuivante()) {
        formatter->LireNetDonnee(donnee, resultat);
        noter(resultat);
    }
    // Commands are stepped over: applying them is the network base's.
    if (Ref<INetFormatterMonoFichier> mono = Supports<INetFormatterMonoFichier>(formatter.get())) {
        TSqueletteNetFichier jetable;
        TConstructeurSquelette pas(jetable, nullptr, *formatter->GetStream());
        while (formatter->CommandeSuivante()) mono->LireCommandeSquelette(pas, resultat);
    }
}

QByteArray TFluxBaseUtilisateurs::Ecrire() {
    FPhysique.reset(::Creer<TBinaryFormatter>(TEncoding::Utf8, TModeErreur::Exception));
    {
        Possede<TNetFormatter> formatter = FFormats->ClasseEcriture()->CreerSurFichier(*this);
        Ref<IResultat> resultat;
        formatter->EcrireEnteteFichier(resultat);
        for (TCustomNetDonnee* section : Sections()) formatter->EcrireNetDonnee(section, resultat);
    }
    return static_cast<TMemoryStream*>(FPhysique->GetStream())->Bytes();
}

bool LireFluxBaseUtilisateurs(const char* octets, qint64 taille, const QString& nomApplication) {
    if (taille < 0 || (taille > 0 && !octets)) return false;
    Possede<TFluxBaseUtilisateurs> base(
        Creer<TFluxBaseUtilisateurs>(TypeVersion::Creer({3, 0, 0, 0}, nomApplication)));
    // A datum that cannot be read is told in the results, not raised.
    QList<Ref<IResultat>> resultats;
    try {
        base->Lire(QByteArray(octets, qsizetype(taille)), &resultats);
    } catch (const Exception&) {
        return false;
    }
    for (const Ref<IResultat>& resultat : std::as_const(resultats))
        if (Supports<IErreur>(resultat.get())) return false;
    return true;
}
