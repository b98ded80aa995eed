/*
 * Maps language tags to codes and codes to Italian names. languageCode keeps the first subtag of a
 * tag and drops the three tags that mean no language. Short subtags are resolved as QLocale codes.
 * Longer ones are resolved as words, first against the Italian names here and then against
 * QLocale's English names. The result is QLocale's code for that language.
 */
#include "languages.h"

#include <QLocale>
#include <QRegularExpression>

#include <map>

namespace {

// The languages of films and series sold and shared in Italy, and of their dubs and subtitles.
const std::map<QString, QString>& italianNames() {
    // Built once, on the first call.
    static const std::map<QString, QString> names = {
        {u"af"_qs, u"Afrikaans"_qs},  {u"ar"_qs, u"Arabo"_qs},       {u"be"_qs, u"Bielorusso"_qs},
        {u"bg"_qs, u"Bulgaro"_qs},    {u"bn"_qs, u"Bengalese"_qs},   {u"ca"_qs, u"Catalano"_qs},
        {u"cs"_qs, u"Ceco"_qs},       {u"cy"_qs, u"Gallese"_qs},     {u"da"_qs, u"Danese"_qs},
        {u"de"_qs, u"Tedesco"_qs},    {u"el"_qs, u"Greco"_qs},       {u"en"_qs, u"Inglese"_qs},
        {u"es"_qs, u"Spagnolo"_qs},   {u"et"_qs, u"Estone"_qs},      {u"eu"_qs, u"Basco"_qs},
        {u"fa"_qs, u"Persiano"_qs},   {u"fi"_qs, u"Finlandese"_qs},  {u"fr"_qs, u"Francese"_qs},
        {u"ga"_qs, u"Irlandese"_qs},  {u"gl"_qs, u"Galiziano"_qs},   {u"he"_qs, u"Ebraico"_qs},
        {u"hi"_qs, u"Hindi"_qs},      {u"hr"_qs, u"Croato"_qs},      {u"hu"_qs, u"Ungherese"_qs},
        {u"hy"_qs, u"Armeno"_qs},     {u"id"_qs, u"Indonesiano"_qs}, {u"is"_qs, u"Islandese"_qs},
        {u"it"_qs, u"Italiano"_qs},   {u"ja"_qs, u"Giapponese"_qs},  {u"ka"_qs, u"Georgiano"_qs},
        {u"ko"_qs, u"Coreano"_qs},    {u"la"_qs, u"Latino"_qs},      {u"lt"_qs, u"Lituano"_qs},
        {u"lv"_qs, u"Lettone"_qs},    {u"mk"_qs, u"Macedone"_qs},    {u"ms"_qs, u"Malese"_qs},
        {u"mt"_qs, u"Maltese"_qs},    {u"nb"_qs, u"Norvegese"_qs},   {u"nl"_qs, u"Olandese"_qs},
        {u"nn"_qs, u"Norvegese"_qs},  {u"no"_qs, u"Norvegese"_qs},   {u"pl"_qs, u"Polacco"_qs},
        {u"pt"_qs, u"Portoghese"_qs}, {u"ro"_qs, u"Rumeno"_qs},      {u"ru"_qs, u"Russo"_qs},
        {u"sc"_qs, u"Sardo"_qs},      {u"sk"_qs, u"Slovacco"_qs},    {u"sl"_qs, u"Sloveno"_qs},
        {u"sq"_qs, u"Albanese"_qs},   {u"sr"_qs, u"Serbo"_qs},       {u"sv"_qs, u"Svedese"_qs},
        {u"ta"_qs, u"Tamil"_qs},      {u"th"_qs, u"Thailandese"_qs}, {u"tl"_qs, u"Tagalog"_qs},
        {u"tr"_qs, u"Turco"_qs},      {u"uk"_qs, u"Ucraino"_qs},     {u"ur"_qs, u"Urdu"_qs},
        {u"vi"_qs, u"Vietnamita"_qs}, {u"zh"_qs, u"Cinese"_qs},
    };
    return names;
}

// Words that name a language in file names ("Film.italian.srt"), in English and Italian.
QLocale::Language languageOfWord(const QString& word) {
    // std::map iterates in code order, so a word shared by several codes takes the first:
    // "norvegese" matches "nb" before "nn" and "no".
    for (const auto& [code, name] : italianNames()) {
        if (name.compare(word, Qt::CaseInsensitive) == 0) return QLocale::codeToLanguage(code);
    }
    // The fallback tries every language QLocale knows, by its English name, so "italian" in
    // "Film.italian.srt" also resolves.
    for (int language = QLocale::AnyLanguage + 1; language <= QLocale::LastLanguage; ++language) {
        if (QLocale::languageToString(QLocale::Language(language)).compare(word, Qt::CaseInsensitive) == 0)
            return QLocale::Language(language);
    }
    return QLocale::AnyLanguage;
}

}  // namespace

QString languageCode(QStringView tag) {
    // The tag is cut at the first - or _. With neither, indexOf gives -1 and left(-1) keeps the
    // whole tag, so "it-IT" gives "it" and "ita" stays "ita".
    const qsizetype end = tag.indexOf(QRegularExpression(QStringLiteral("[-_]")));
    const QString first = tag.left(end).toString().toLower();
    if (first.isEmpty() || first == u"und" || first == u"mul" || first == u"zxx") return {};
    const QLocale::Language language =
        first.size() <= 3 ? QLocale::codeToLanguage(first) : languageOfWord(first);
    // languageToCode prefers the two-letter code, so "ita" comes back as "it".
    return language == QLocale::AnyLanguage ? QString() : QLocale::languageToCode(language);
}

QString languageName(const QString& code) {
    // The lookup is case-sensitive: "IT" is not found and comes back as "IT".
    const auto found = italianNames().find(code);
    return found != italianNames().end() ? found->second : code.toUpper();
}
