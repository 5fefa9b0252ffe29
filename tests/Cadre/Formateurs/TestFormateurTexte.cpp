#include "Cadre/Formateurs/FormateurTexte.h"

#include "Communication/Messages/GenresMessages.h"
#include "Plateforme/TypeInfo/TypeInfo.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

QByteArray Contenu(TMemoryStream& flux) { return flux.Bytes(); }

Possede<TCustomFormateurTexte> Formateur(TStream& flux, const QString& prefixe = {},
                                         TModeErreur mode = TModeErreur::Exception) {
    return Possede<TCustomFormateurTexte>(Creer<TCustomFormateurTexte>(QStringConverter::Utf8, prefixe, mode, flux));
}

TEST(FormateurTexte, TexteDeChaqueValeur) {
    const struct {
        const char* Nom;
        std::function<qint32(IFormatterTypesSimples&)> Ecrire;
        const char* Texte;
    } cas[] = {
        {"booléen", [](auto& f) { return f.WriteBoolean(true); }, "true"},
        {"booléen faux", [](auto& f) { return f.WriteBoolean(false); }, "false"},
        {"caractère", [](auto& f) { return f.WriteChar(QChar(u'é')); }, "é"},
        {"8 bits", [](auto& f) { return f.WriteShortInt(-128); }, "-128"},
        {"16 bits", [](auto& f) { return f.WriteSmallInt(-5); }, "-5"},
        {"32 bits", [](auto& f) { return f.WriteLongInt(-2147483647 - 1); }, "-2147483648"},
        {"64 bits", [](auto& f) { return f.WriteInt64(-9223372036854775807LL - 1); }, "-9223372036854775808"},
        {"octet", [](auto& f) { return f.WriteByte(255); }, "255"},
        {"mot", [](auto& f) { return f.WriteWord(65535); }, "65535"},
        {"mot long", [](auto& f) { return f.WriteLongWord(4294967295u); }, "4294967295"},
        {"simple", [](auto& f) { return f.WriteSingle(2.5f); }, "2.5"},
        {"double", [](auto& f) { return f.WriteDouble(0.1); }, "0.1"},
        {"double grand", [](auto& f) { return f.WriteDouble(1e20); }, "1e+20"},
        {"étendu", [](auto& f) { return f.WriteExtended(-1.25L); }, "-1.25"},
        {"date", [](auto& f) { return f.WriteDateTime(TDateTime(41024 + 50709.0 / 86400)); }, "2012-04-25T14:05:09"},
        {"chaîne", [](auto& f) { return f.WriteString(QStringLiteral("Réseau")); }, "Réseau"},
        {"GUID",
         [](auto& f) { return f.WriteGUID(TGUID::Parse(QStringLiteral("{1BDF5D05-4FA1-4F53-8A36-8E61D8EABA88}"))); },
         "{1BDF5D05-4FA1-4F53-8A36-8E61D8EABA88}"},
        {"énumération",
         [](auto& f) {
             const TypeGenreProcess genre = GP_Razide;
             return f.Write(&genre, TypeInfo<TypeGenreProcess>());
         },
         "GP_Razide"},
    };
    for (const auto& c : cas) {
        SCOPED_TRACE(c.Nom);
        TMemoryStream flux;
        auto formateur = Formateur(flux);
        const qint32 ecrits = c.Ecrire(*formateur);
        EXPECT_EQ(Contenu(flux), QByteArray(c.Texte));
        EXPECT_EQ(ecrits, qint32(qstrlen(c.Texte)));
    }
}

TEST(FormateurTexte, EnumerationHorsEtendue) {
    TMemoryStream flux;
    auto formateur = Formateur(flux);
    const auto genre = TypeGenreProcess(7);
    EXPECT_THROW(formateur->Write(&genre, TypeInfo<TypeGenreProcess>()), ERangeError);
    EXPECT_EQ(flux.Size(), 0);
}

TEST(FormateurTexte, PrefixeDevantLePremierTexteSeulement) {
    TMemoryStream flux;
    auto formateur = Formateur(flux, QStringLiteral("\uFEFF"));
    formateur->WriteString(QString());  // nothing written: the prefix waits
    EXPECT_EQ(flux.Size(), 0);
    formateur->WriteString(QStringLiteral("a"));
    formateur->WriteString(QStringLiteral("b"));
    EXPECT_EQ(Contenu(flux), QByteArray("\xEF\xBB\xBF"
                                        "ab"));

    TMemoryStream plein;
    plein.Write("x", 1);
    auto suite = Formateur(plein, QStringLiteral("P"));
    suite->WriteString(QStringLiteral("a"));
    EXPECT_EQ(Contenu(plein), QByteArray("xa"));
}

TEST(FormateurTexte, UneLigneIndenteeParValeur) {
    TMemoryStream flux;
    Possede<TFormateurTexte> formateur(
        Creer<TFormateurTexte>(QStringConverter::Utf8, QStringLiteral("  "), QString(), TModeErreur::Exception, flux));
    formateur->DebutLectureBloc();
    formateur->WriteBoolean(true);
    formateur->WriteLongInt(-5);
    formateur->WriteDouble(2.5);
    EXPECT_EQ(Contenu(flux), QByteArray("  true\r\n  -5\r\n  2.5\r\n"));

    formateur->FinLectureBloc();
    formateur->DebutEcritureBloc(QStringLiteral("Bloc"));
    formateur->WriteString(QString());
    formateur->FinEcritureBloc();
    formateur->FinEcritureBloc();  // never below no indentation
    formateur->WriteString(QStringLiteral("fin"));
    EXPECT_EQ(Contenu(flux), QByteArray("  true\r\n  -5\r\n  2.5\r\nBloc\r\n  \r\nfin\r\n"));
}

// A stream that takes nothing.
class TFluxPlein : public TMemoryStream {
public:
    qint64 Write(const void*, qint64) override { return 0; }
};

TEST(FormateurTexte, EcritureIncomplete) {
    TFluxPlein flux;
    EXPECT_THROW(Formateur(flux)->WriteString(QStringLiteral("a")), EWriteError);
    EXPECT_EQ(Formateur(flux, {}, TModeErreur::Statut)->WriteString(QStringLiteral("a")), -1);
}

// Reads hand over the text they are given, to check each conversion back.
class TFormateurLu : public TCustomFormateurTexte {
public:
    TFormateurLu(TStream& flux, const QString& texte)
        : TCustomFormateurTexte(QStringConverter::Utf8, QString(), TModeErreur::Exception, flux), FTexte(texte) {}

protected:
    qint32 LireTexte(QString& texte) override {
        texte = FTexte;
        return qint32(texte.size());
    }

private:
    QString FTexte;
};

template <class T>
T Lu(const char* texte, qint32 (IFormatterTypesSimples::*lire)(T&)) {
    TMemoryStream flux;
    Possede<TFormateurLu> formateur(Creer<TFormateurLu>(flux, QString::fromUtf8(texte)));
    T valeur{};
    ((*formateur).*lire)(valeur);
    return valeur;
}

TEST(FormateurTexte, RelectureDesTextes) {
    EXPECT_TRUE(Lu("true", &IFormatterTypesSimples::ReadBoolean));
    EXPECT_FALSE(Lu("false", &IFormatterTypesSimples::ReadBoolean));
    EXPECT_THROW(Lu("TRUE", &IFormatterTypesSimples::ReadBoolean), EConvertError);
    EXPECT_EQ(Lu("é", &IFormatterTypesSimples::ReadChar), QChar(u'é'));
    EXPECT_THROW(Lu("ab", &IFormatterTypesSimples::ReadChar), EConvertError);
    EXPECT_THROW(Lu("", &IFormatterTypesSimples::ReadChar), EConvertError);
    EXPECT_EQ(Lu("-128", &IFormatterTypesSimples::ReadShortInt), -128);
    EXPECT_THROW(Lu("128", &IFormatterTypesSimples::ReadShortInt), EConvertError);
    EXPECT_THROW(Lu("-1", &IFormatterTypesSimples::ReadByte), EConvertError);
    EXPECT_EQ(Lu("4294967295", &IFormatterTypesSimples::ReadLongWord), 4294967295u);
    EXPECT_THROW(Lu("4294967296", &IFormatterTypesSimples::ReadLongWord), EConvertError);
    EXPECT_EQ(Lu("-9223372036854775808", &IFormatterTypesSimples::ReadInt64), std::numeric_limits<qint64>::min());
    EXPECT_THROW(Lu("12a", &IFormatterTypesSimples::ReadLongInt), EConvertError);
    EXPECT_DOUBLE_EQ(Lu("2.5", &IFormatterTypesSimples::ReadDouble), 2.5);
    EXPECT_THROW(Lu("2,5", &IFormatterTypesSimples::ReadDouble), EConvertError);
    EXPECT_EQ(Lu("{1BDF5D05-4FA1-4F53-8A36-8E61D8EABA88}", &IFormatterTypesSimples::ReadGUID),
              TGUID::Parse(QStringLiteral("{1BDF5D05-4FA1-4F53-8A36-8E61D8EABA88}")));
    EXPECT_EQ(double(Lu("2012-04-25T14:05:09", &IFormatterTypesSimples::ReadDateTime)), 0.0);  // nothing read

    TMemoryStream flux;
    Possede<TFormateurLu> formateur(Creer<TFormateurLu>(flux, QStringLiteral("GP_Serveur")));
    TypeGenreProcess genre = GP_Inconnu;
    formateur->Read(&genre, TypeInfo<TypeGenreProcess>());
    EXPECT_EQ(genre, GP_Serveur);
    Possede<TFormateurLu> inconnu(Creer<TFormateurLu>(flux, QStringLiteral("GP_Autre")));
    EXPECT_THROW(inconnu->Read(&genre, TypeInfo<TypeGenreProcess>()), ERangeError);
}

TEST(FormateurTexte, LeLecteurDeTexteNeLitRien) {
    TMemoryStream flux;
    flux.Write("true", 4);
    flux.SetPosition(0);
    auto formateur = Formateur(flux);
    QString texte = QStringLiteral("avant");
    EXPECT_EQ(formateur->ReadString(texte), 0);
    EXPECT_TRUE(texte.isEmpty());
}

}  // namespace
