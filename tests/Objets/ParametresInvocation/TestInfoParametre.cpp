// Parameter descriptions, their list and dictionary, the call frame, the
// containers' manager, and one call driven through them both ways.

#include "Objets/ParametresInvocation/CadreAppel.h"
#include "Objets/ParametresInvocation/SerialisateurRecord.h"
#include "Objets/ParametresInvocation/SerialisateursSimples.h"
#include "Objets/Serialisation/Resultat.h"

#include "Objets/ParametresInvocation/OutilsInvocation.h"

using namespace essai_invocation;

namespace {

// Builds a description whose short and full names are both nom, with the serialiser chosen from
// the type descriptor; the returned Possede owns it.
Possede<TInfoParametreServiceInvocable> Description(const QString& nom, PTypeInfo type, qint32 offset, quint8 mode) {
    Possede<TInfoParametreServiceInvocable> d(Creer<TInfoParametreServiceInvocable>(nom, nom, offset, mode));
    d->SetSerialisateur(CreerSerialisateurParametre(nom, type));
    return d;
}

// Under mode 1 and mode 7 alike, the frame hands back the address of the variable placed in it. An
// empty frame raises Exception, and a frame holding a double for an Integer description raises
// EInvalidCast.
TEST(InfoParametre, TheFrameGivesTheArgumentsVariableWhateverTheMode) {
    qint32 valeur = 5;
    for (const quint8 mode : {quint8(1), quint8(7)}) {
        const auto d = Description(QStringLiteral("P"), TypeInfo<qint32>(), 8, mode);
        TCadreAppel cadre;
        cadre.Placer(*d, valeur);
        EXPECT_EQ(d->GetAdresseValeur(cadre), &valeur);
    }
    const auto d = Description(QStringLiteral("P"), TypeInfo<qint32>(), 8, 1);
    TCadreAppel vide;
    EXPECT_THROW(d->GetAdresseValeur(vide), Exception);
    TCadreAppel autreType;
    double reel = 0;
    autreType.Placer(*d, reel);
    EXPECT_THROW(d->GetAdresseValeur(autreType), EInvalidCast);
}

// The aligned size is the serialiser's size rounded up to the next multiple of four: 10 becomes
// 12, and 8, already a multiple, stays 8.
TEST(InfoParametre, AlignedSizeIsAMultipleOfFour) {
    Possede<TInfoParametreServiceInvocable> d(Creer<TInfoParametreServiceInvocable>());
    d->SetSerialisateur(CreerRef<TSerialisateurParametreRaw>(10));
    EXPECT_EQ(d->GetTailleAlignee(), 12);
    d->SetSerialisateur(CreerRef<TSerialisateurParametreRaw>(8));
    EXPECT_EQ(d->GetTailleAlignee(), 8);
}

TEST(InfoParametre, SearchByFullNameIgnoresCaseAndGoesIntoRecordsAndArrays) {
    Possede<TListeInfoParametresServiceInvocable> liste(Creer<TListeInfoParametresServiceInvocable>());
    liste->SetNombre(2);
    liste->GetParametre(0).FNom = liste->GetParametre(0).FNomComplet = QStringLiteral("Param");
    liste->GetParametre(0).SetSerialisateur(
        CreerSerialisateurParametre(QStringLiteral("Param"), TypeInfo<TypeEssaiRecord>()));
    liste->GetParametre(1).FNom = liste->GetParametre(1).FNomComplet = QStringLiteral("Liste");
    liste->GetParametre(1).SetSerialisateur(
        CreerSerialisateurParametre(QStringLiteral("Liste"), TypeInfo<QList<TypeEssaiRecord>>()));

    // The lookup ignores case, so "param" finds the description named "Param".
    EXPECT_EQ(liste->ChercherParNomComplet(QStringLiteral("param")), &liste->GetParametre(0));
    // A dotted name goes through the record serialiser to its fields.
    TInfoParametreServiceInvocable* champ = liste->ChercherParNomComplet(QStringLiteral("PARAM.texte"));
    ASSERT_TRUE(champ);
    // The field found keeps its own casing, "Param.Texte", not the casing that was asked for.
    EXPECT_EQ(champ->FNomComplet, QStringLiteral("Param.Texte"));
    // An unknown first part and an unknown field both give nullptr rather than raising.
    EXPECT_EQ(liste->ChercherParNomComplet(QStringLiteral("Absent.Texte")), nullptr);
    EXPECT_EQ(liste->ChercherParNomComplet(QStringLiteral("Param.Absent")), nullptr);
    // Inside an array, the element sub-parameter is named Elements, and a field of a record
    // element comes after it.
    TInfoParametreServiceInvocable* element = liste->ChercherParNomComplet(QStringLiteral("Liste.Elements.Reel"));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->FNomComplet, QStringLiteral("Liste.Elements.Reel"));

    // Registration by full name goes down to every sub-parameter, once.
    TInfosParametresParNomComplet dictionnaire;
    liste->DeclarerParametres(dictionnaire);
    // Nine entries: the two top-level descriptions, the three fields of Param, the Elements of
    // Liste, and the three fields of that element record.
    EXPECT_EQ(dictionnaire.Nombre(), 2 + 3 + 1 + 3);
    EXPECT_EQ(dictionnaire.Chercher(QStringLiteral("Liste.Elements.Texte"))->FNom, QStringLiteral("Texte"));
    EXPECT_EQ(dictionnaire.Chercher(QStringLiteral("param.Texte")), nullptr);  // exact names
    // Declaring the same list a second time brings the same full names again, and the dictionary
    // refuses them with EListError.
    EXPECT_THROW(liste->DeclarerParametres(dictionnaire), EListError);
}

TEST(InfoParametre, WrittenAndReadBackThroughTheBinaryFormatter) {
    const auto d = Description(QStringLiteral("Mot"), TypeInfo<quint16>(), 8, 1);
    d->FNomComplet = QStringLiteral("Méthode.Mot");
    auto formatter = NouveauFormatter();
    // Written in this order: the name, the full name, the offset as four little-endian bytes (8),
    // the mode byte, the serialiser's class name in upper case, and then its size, 2 for a
    // quint16.
    d->Serialiser(formatter.get(), TFSComplet::Instance());
    const QByteArray attendu = TexteBinaire("Mot") + TexteBinaire("M\xc3\xa9thode.Mot") + Hexa("08000000") +
                               Hexa("01") + TexteBinaire("TSERIALISATEURPARAMETRERAW") + Hexa("02000000");
    EXPECT_EQ(Contenu(*formatter).toHex(), attendu.toHex());

    // Reading the same bytes into a blank description restores each of those fields.
    Possede<TInfoParametreServiceInvocable> relu(Creer<TInfoParametreServiceInvocable>());
    auto lecteur = NouveauFormatter(attendu);
    relu->Deserialiser(lecteur.get(), TFSComplet::Instance());
    EXPECT_EQ(relu->FNom, QStringLiteral("Mot"));
    EXPECT_EQ(relu->FNomComplet, QStringLiteral("Méthode.Mot"));
    EXPECT_EQ(relu->FOffset, 8);
    EXPECT_EQ(relu->FMode, 1);
    ASSERT_TRUE(relu->GetSerialisateur());
    EXPECT_EQ(relu->GetTaille(), 2);
    EXPECT_EQ(relu->GetSerialisateur()->GetTypeLie(), nullptr);  // a wire form until bound
}

// The stream has the same layout as the one written above, except that its last item is an error
// object where a serialiser is expected.
TEST(InfoParametre, ASerialiserThatIsNoneLeavesTheDescriptionWithout) {
    auto formatter = NouveauFormatter();
    formatter->WriteString(QStringLiteral("P"));
    formatter->WriteString(QStringLiteral("P"));
    formatter->WriteInteger(0);
    formatter->WriteByte(1);
    formatter->WriteInterface(CreerRef<TErreur>(u"pas un sérialiseur").get(), TFSComplet::Instance());
    Possede<TInfoParametreServiceInvocable> relu(Creer<TInfoParametreServiceInvocable>());
    // A serialiser is set before the read, to show that the read drops it instead of keeping the
    // old one.
    relu->SetSerialisateur(CreerRef<TSerialisateurParametreRaw>(4));
    auto lecteur = NouveauFormatter(Contenu(*formatter));
    relu->Deserialiser(lecteur.get(), TFSComplet::Instance());
    EXPECT_FALSE(relu->GetSerialisateur());
    // The foreign object is still read through to the end of the stream.
    EXPECT_EQ(lecteur->GetStream()->Position(), lecteur->GetStream()->Size());
    // With no serialiser there is no size, so GetTaille raises.
    EXPECT_THROW(relu->GetTaille(), Exception);
}

// Modes 1 and 3 add no Mode block to the trace. Mode 5 traces CONST, mode 7 traces VAR, and modes
// 2 and 6 trace OUT.
TEST(InfoParametre, TracesShowTheModeOnlyWhenItIsNotPlain) {
    struct Cas {
        quint8 Mode;
        const char* Bloc;
    };
    const Cas cas[] = {{1, ""}, {3, ""}, {5, "Mode{CONST}"}, {7, "Mode{VAR}"}, {2, "Mode{OUT}"}, {6, "Mode{OUT}"}};
    for (const Cas& c : cas) {
        const auto d = Description(QStringLiteral("Nb"), TypeInfo<qint32>(), 0, c.Mode);
        EXPECT_EQ(Tracer(*d), QStringLiteral("Classe{TInfoParametreServiceInvocable}Nom{Nb}") +
                                  QString::fromLatin1(c.Bloc) +
                                  QStringLiteral("Serialisateur{Classe{TSerialisateurParametreRaw}Taille{4}}"))
            << int(c.Mode);
    }
    // Descriptions made by SetNombre have an empty name, trace as OUT and have no serialiser. The
    // list traces one Parametre block for each description.
    Possede<TListeInfoParametresServiceInvocable> liste(Creer<TListeInfoParametresServiceInvocable>());
    liste->SetNombre(2);
    EXPECT_EQ(Tracer(*liste), QStringLiteral("Parametre{Classe{TInfoParametreServiceInvocable}Nom{}Mode{OUT}"
                                             "Serialisateur{}}")
                                  .repeated(2));
}

// ---- one call, driven as the network layer drives it

// Calculer(Nombre: Integer; var Texte: string; out Valeurs: array of
// Integer; Point: TypeEssaiRecord): Integer, the result in a register.
Possede<TListeInfoParametresServiceInvocable> MethodeCalculer() {
    struct Decl {
        const char* Nom;
        PTypeInfo Type;
        qint32 Offset;
        quint8 Mode;
    };
    // The result sits at offset 0 and the four arguments follow four bytes apart from 8. The
    // expected bytes below show that modes 1, 5 and 7 are sent and that modes 2, 6 and 7 are
    // returned.
    const Decl decls[] = {{"Result", TypeInfo<qint32>(), 0, 2},
                          {"Nombre", TypeInfo<qint32>(), 8, 1},
                          {"Texte", TypeInfo<QString>(), 12, 7},
                          {"Valeurs", TypeInfo<QList<qint32>>(), 16, 6},
                          {"Point", TypeInfo<TypeEssaiRecord>(), 20, 5}};
    Possede<TListeInfoParametresServiceInvocable> liste(Creer<TListeInfoParametresServiceInvocable>());
    liste->SetNombre(5);
    for (qint32 i = 0; i < 5; ++i) {
        TInfoParametreServiceInvocable& p = liste->GetParametre(i);
        p.FNom = p.FNomComplet = QString::fromLatin1(decls[i].Nom);
        p.FOffset = decls[i].Offset;
        p.FMode = decls[i].Mode;
        p.SetSerialisateur(CreerSerialisateurParametre(p.FNom, decls[i].Type));
    }
    return liste;
}

// The containers of every registered description, as step 1 makes them.
void CreerConteneurs(TListeInfoParametresServiceInvocable& methode, TGestionnaireConteneurs& gestionnaire) {
    TInfosParametresParNomComplet dictionnaire;
    methode.DeclarerParametres(dictionnaire);
    // Calling GetOrCreate on each top-level description also makes the containers of its
    // sub-parameters, as the count of nine in the call test shows.
    for (qint32 i = 0; i < methode.GetNombre(); ++i) gestionnaire.GetOrCreate(methode.GetParametre(i));
}

// On the caller's side, each sent parameter is taken from the frame into its container and written
// whole; the parameters that are not sent add no bytes.
QByteArray EnvoyerArguments(TListeInfoParametresServiceInvocable& methode, TCadreAppel& cadre,
                            TGestionnaireConteneurs& gestionnaire) {
    auto formatter = NouveauFormatter();
    for (qint32 i = 0; i < methode.GetNombre(); ++i) {
        TInfoParametreServiceInvocable& p = methode.GetParametre(i);
        if (!(p.FMode & TInfoParametreServiceInvocable::ModeEnvoye)) continue;
        TConteneurParametre& conteneur = gestionnaire.GetOrCreate(p);
        // ExtraireDuCadre fills the container from the frame. The frame's value is then copied in
        // with the liberer flag false, so whatever the container held is not freed.
        p.ExtraireDuCadre(cadre, 0, conteneur);
        p.CopierValeur(p.GetAdresseValeur(cadre), conteneur.AdresseValeur(), false);
        // A negative count from EcrireValeur means the write failed.
        EXPECT_GE(p.EcrireValeur(conteneur, formatter.get(), false), 0);
    }
    return Contenu(*formatter);
}

// On the serving side, each sent parameter is read into a fresh container. Every parameter, sent
// or not, then has the frame point at its container, so out values also have storage for the
// implementation to fill.
QByteArray Servir(TListeInfoParametresServiceInvocable& methode, const QByteArray& arguments) {
    TGestionnaireConteneurs gestionnaire;
    CreerConteneurs(methode, gestionnaire);
    TCadreAppel cadre;
    auto lecteur = NouveauFormatter(arguments);
    for (qint32 i = 0; i < methode.GetNombre(); ++i) {
        TInfoParametreServiceInvocable& p = methode.GetParametre(i);
        TConteneurParametre& conteneur = gestionnaire.GetOrCreate(p);
        if (p.FMode & TInfoParametreServiceInvocable::ModeEnvoye) {
            EXPECT_GE(p.LireValeur(conteneur, lecteur.get(), false), 0);
        }
        p.SetPointeurValeur(cadre, conteneur.AdresseValeur());
    }
    // Every argument byte must have been consumed.
    EXPECT_EQ(lecteur->GetStream()->Position(), arguments.size());

    // The implementation, called with the values the frame holds.
    const auto valeur = [&]<class T>(qint32 i) -> T& {
        return *static_cast<T*>(methode.GetParametre(i).GetAdresseValeur(cadre));
    };
    // Worked values: nombre is 21 and point.Entier is 4, so Valeurs becomes {21, 4}, texte becomes
    // "Zoé vu", and the result is 42.
    const qint32 nombre = valeur.operator()<qint32>(1);
    QString& texte = valeur.operator()<QString>(2);
    const TypeEssaiRecord& point = valeur.operator()<TypeEssaiRecord>(4);
    texte += QStringLiteral(" vu");
    valeur.operator()<QList<qint32>>(3) = {nombre, point.Entier};
    valeur.operator()<qint32>(0) = nombre * 2;

    auto reponse = NouveauFormatter();
    // Returned parameters are written last to first. RecevoirReponse reads them in the same
    // reverse order, so the two loops must agree.
    for (qint32 i = methode.GetNombre() - 1; i >= 0; --i) {
        TInfoParametreServiceInvocable& p = methode.GetParametre(i);
        if (p.FMode & TInfoParametreServiceInvocable::ModeRetourne) {
            // EstEntreeSortie makes in-out parameters write their content only, and the reader
            // passes the same flag.
            EXPECT_GE(p.EcrireValeur(gestionnaire.GetOrCreate(p), reponse.get(), p.EstEntreeSortie()), 0);
        }
    }
    // Once the reply is built, every container is reset, last to first.
    for (qint32 i = methode.GetNombre() - 1; i >= 0; --i)
        methode.GetParametre(i).ReinitialiserConteneur(gestionnaire.GetOrCreate(methode.GetParametre(i)), false);
    return Contenu(*reponse);
}

// On the caller's side, each returned parameter is read from the reply into its container. It is
// copied into the variable the frame points at, and RestituerDansCadre then puts it back into the
// frame.
void RecevoirReponse(TListeInfoParametresServiceInvocable& methode, TCadreAppel& cadre,
                     TGestionnaireConteneurs& gestionnaire, const QByteArray& reponse) {
    auto lecteur = NouveauFormatter(reponse);
    for (qint32 i = methode.GetNombre() - 1; i >= 0; --i) {
        TInfoParametreServiceInvocable& p = methode.GetParametre(i);
        if (!(p.FMode & TInfoParametreServiceInvocable::ModeRetourne)) continue;
        TConteneurParametre& conteneur = gestionnaire.GetOrCreate(p);
        EXPECT_GE(p.LireValeur(conteneur, lecteur.get(), p.EstEntreeSortie()), 0);
        p.CopierValeur(conteneur.AdresseValeur(), p.GetAdresseValeur(cadre), false);
        p.RestituerDansCadre(cadre, 0, conteneur);
    }
    // The reply must be read exactly to its end.
    EXPECT_EQ(lecteur->GetStream()->Position(), reponse.size());
    for (qint32 i = methode.GetNombre() - 1; i >= 0; --i)
        methode.GetParametre(i).ReinitialiserConteneur(gestionnaire.GetOrCreate(methode.GetParametre(i)), false);
}

TEST(InfoParametre, ACallTakesItsArgumentsFromTheFrameAndPutsTheResultsBack) {
    const auto methode = MethodeCalculer();

    // The serving side knows the method from its description read off the
    // wire, bound to its own types.
    auto formatter = NouveauFormatter();
    methode->Serialiser(formatter.get(), TFSComplet::Instance());
    Possede<TListeInfoParametresServiceInvocable> servie(Creer<TListeInfoParametresServiceInvocable>());
    auto lecteur = NouveauFormatter(Contenu(*formatter));
    servie->Deserialiser(lecteur.get(), TFSComplet::Instance());
    ASSERT_EQ(servie->GetNombre(), 5);
    const PTypeInfo types[] = {TypeInfo<qint32>(), TypeInfo<qint32>(), TypeInfo<QString>(), TypeInfo<QList<qint32>>(),
                               TypeInfo<TypeEssaiRecord>()};
    for (qint32 i = 0; i < 5; ++i) servie->GetParametre(i).LierType(types[i]);
    // A record description refuses to be bound to a different record type, here TGUID, and raises
    // EInvalidCast.
    EXPECT_THROW(servie->GetParametre(4).LierType(TypeInfo<TGUID>()), EInvalidCast);

    qint32 resultat = 0;
    qint32 nombre = 21;
    QString texte = QStringLiteral("Zoé");
    QList<qint32> valeurs{9, 9, 9};
    TypeEssaiRecord point{4, QStringLiteral("p"), 0.5};
    // The caller's frame points at these local variables, and the results are written back into
    // them.
    TCadreAppel cadre;
    cadre.Placer(methode->GetParametre(0), resultat);
    cadre.Placer(methode->GetParametre(1), nombre);
    cadre.Placer(methode->GetParametre(2), texte);
    cadre.Placer(methode->GetParametre(3), valeurs);
    cadre.Placer(methode->GetParametre(4), point);

    TGestionnaireConteneurs gestionnaire;
    CreerConteneurs(*methode, gestionnaire);
    EXPECT_EQ(gestionnaire.Nombre(), 5 + 1 + 3);  // the array's element and the record's fields too
    const QByteArray arguments = EnvoyerArguments(*methode, cadre, gestionnaire);
    // Only Nombre (0x15 = 21), Texte and Point (4, "p", 0.5) are sent; the result and the array of
    // three 9s are not.
    EXPECT_EQ(arguments.toHex(), (Hexa("15000000") + TexteBinaire("Zo\xc3\xa9") + Hexa("04000000") +
                                  TexteBinaire("p") + Hexa("000000000000e03f"))
                                     .toHex());

    const QByteArray reponse = Servir(*servie, arguments);
    // Returned parameters, last first; the in-out text as content only.
    EXPECT_EQ(reponse.toHex(), (Hexa("02000000") + Hexa("1500000004000000") + TexteBinaire("Zo\xc3\xa9 vu") +
                                Hexa("2a000000"))
                                   .toHex());

    RecevoirReponse(*methode, cadre, gestionnaire, reponse);
    EXPECT_EQ(resultat, 42);
    EXPECT_EQ(texte, QStringLiteral("Zoé vu"));
    EXPECT_EQ(valeurs, (QList<qint32>{21, 4}));
    // Nombre keeps 21, because mode 1 is never returned.
    EXPECT_EQ(nombre, 21);
}

}  // namespace
