/*
 * Supplies the word material for made-up dictionary entries: German stems, prefixes and suffixes,
 * and Japanese nouns, verbs, adjectives and usage labels. The German parts are sorted into lists
 * without and with an umlaut or ß, and a function for each kind of part returns both lists as a
 * pair of spans; the Japanese words come as single spans. The arrays are constants private to this
 * code, so the functions can be called in any order, copy no words, and return views that stay
 * valid until the program ends.
 */
#include "vocabulary.h"

#include <array>

namespace dictprep::bench {

namespace {

using std::string_view_literals::operator""sv;

// An entry with ä, ö, ü or ß in this list would put an umlaut byte into a headword made from plain
// parts alone. The array takes its length from its entries, and each needs its sv, because the
// element type is deduced from them.
constexpr std::array noun_plain{
    "Haus"sv, "Hund"sv, "Baum"sv, "Tisch"sv, "Stadt"sv, "Land"sv, "Wald"sv, "Berg"sv, "Fluss"sv,
    "Buch"sv, "Bild"sv, "Kind"sv, "Frau"sv, "Mann"sv, "Zeit"sv, "Weg"sv, "Tag"sv, "Nacht"sv,
    "Licht"sv, "Wort"sv, "Spiel"sv, "Schule"sv, "Arbeit"sv, "Kirche"sv, "Garten"sv, "Wasser"sv,
    "Feuer"sv, "Stein"sv, "Blume"sv, "Vogel"sv, "Fisch"sv, "Brot"sv, "Milch"sv, "Glas"sv, "Tor"sv,
    "Dach"sv, "Fenster"sv, "Wand"sv, "Boden"sv, "Himmel"sv, "Stern"sv, "Mond"sv, "Sonne"sv,
    "Regen"sv, "Wind"sv, "Schnee"sv, "Eis"sv, "Kopf"sv, "Hand"sv, "Arm"sv, "Bein"sv, "Auge"sv,
    "Ohr"sv, "Mund"sv, "Herz"sv, "Blut"sv, "Geld"sv, "Bank"sv, "Markt"sv, "Post"sv, "Bahn"sv,
    "Zug"sv, "Schiff"sv, "Auto"sv, "Rad"sv, "Platz"sv, "Hof"sv, "Feld"sv, "Dorf"sv, "Insel"sv,
    "Meer"sv, "See"sv, "Strand"sv, "Sand"sv, "Holz"sv, "Eisen"sv, "Gold"sv, "Silber"sv,
    "Papier"sv, "Brief"sv, "Karte"sv, "Farbe"sv, "Musik"sv, "Lied"sv, "Tanz"sv, "Film"sv,
    "Kunst"sv, "Recht"sv, "Staat"sv, "Volk"sv, "Krieg"sv, "Friede"sv, "Welt"sv, "Leben"sv,
    "Liebe"sv, "Freund"sv, "Feind"sv, "Gast"sv, "Wirt"sv, "Koch"sv, "Lehrer"sv, "Arzt"sv,
    "Bauer"sv, "Zimmer"sv, "Stuhl"sv, "Lampe"sv, "Uhr"sv, "Jahr"sv, "Woche"sv, "Monat"sv,
    "Abend"sv, "Morgen"sv, "Sprache"sv, "Name"sv, "Frage"sv, "Antwort"sv, "Kraft"sv, "Form"sv,
    "Ende"sv, "Anfang"sv, "Teil"sv, "Punkt"sv, "Linie"sv, "Kreis"sv, "Ring"sv, "Ball"sv,
    "Pferd"sv, "Katze"sv, "Maus"sv, "Kuh"sv, "Schaf"sv, "Wolf"sv, "Fuchs"sv, "Adler"sv,
    "Rose"sv, "Eiche"sv, "Wiese"sv, "Quelle"sv, "Ufer"sv, "Hafen"sv, "Turm"sv, "Mauer"sv};

// Each entry needs at least one umlaut or ß; Gruß is here for both reasons a reader might miss, as
// its only such letter is the ß. That letter takes two bytes in UTF-8 but one in code page 1252,
// so Käse has five bytes here and four once converted.
constexpr std::array noun_umlaut{
    "Bäcker"sv, "Brücke"sv, "Tür"sv, "Mädchen"sv, "Gruß"sv, "Straße"sv, "Fuß"sv, "Größe"sv,
    "Übung"sv, "Äpfel"sv, "Öl"sv, "Ärger"sv, "Hölle"sv, "Müll"sv, "Schüler"sv, "König"sv,
    "Löwe"sv, "Bär"sv, "Käse"sv, "Küche"sv, "Bürger"sv, "Gemüse"sv, "Glück"sv, "Schlüssel"sv,
    "Flöte"sv, "Hütte"sv, "Mühle"sv, "Ähre"sv, "Öfen"sv, "Übersetzung"sv, "Ärztin"sv,
    "Fräulein"sv, "Märchen"sv, "Gebäude"sv, "Spaß"sv, "Maß"sv, "Stoß"sv, "Schloß"sv, "Söhne"sv,
    "Töchter"sv, "Öffnung"sv, "Übel"sv, "Zölle"sv, "Wüste"sv, "Gefäß"sv, "Kühe"sv};

// Joined as they stand, Haus and chen give Hauschen, where real German has Häuschen: the parts
// make word-like text, not correct words.
constexpr std::array noun_suffix_plain{"ung"sv, "heit"sv, "keit"sv, "schaft"sv, "er"sv, "chen"sv,
                                       "lein"sv, "e"sv, "ei"sv, "tum"sv, "nis"sv, "ling"sv};

constexpr std::array verb_prefix_plain{"ab"sv, "an"sv, "auf"sv, "aus"sv, "be"sv, "ver"sv, "zer"sv,
                                       "vor"sv, "nach"sv, "ein"sv, "mit"sv, "zu"sv, "ent"sv,
                                       "er"sv, "ge"sv, "um"sv, "weg"sv, "hin"sv, "her"sv};
// A prefix alone can bring in the umlaut: zurück before the plain stem kommen gives zurückkommen.
constexpr std::array verb_prefix_umlaut{"über"sv, "zurück"sv, "gegenüber"sv};

// These are whole infinitives, ending included, so there is no list of verb endings: auf before
// machen already gives aufmachen.
constexpr std::array verb_plain{
    "machen"sv, "sagen"sv, "gehen"sv, "kommen"sv, "spielen"sv, "lernen"sv, "arbeiten"sv,
    "kochen"sv, "singen"sv, "schreiben"sv, "lesen"sv, "laufen"sv, "bauen"sv, "kaufen"sv,
    "trinken"sv, "essen"sv, "finden"sv, "stehen"sv, "sitzen"sv, "liegen"sv, "bringen"sv,
    "denken"sv, "halten"sv, "nennen"sv, "rufen"sv, "schlafen"sv, "suchen"sv, "tanzen"sv,
    "wohnen"sv, "zeigen"sv, "brauchen"sv, "fahren"sv, "fangen"sv, "fallen"sv, "helfen"sv,
    "nehmen"sv, "sprechen"sv, "treffen"sv, "werfen"sv, "tragen"sv, "waschen"sv, "wachsen"sv,
    "legen"sv, "setzen"sv, "stellen"sv, "ziehen"sv, "schneiden"sv, "binden"sv, "drehen"sv};
// One entry may hold two umlaut bytes once converted, as grüßen does with ü and ß, so entries
// chosen and bytes found need not agree in number.
constexpr std::array verb_umlaut{"hören"sv, "fühlen"sv, "grüßen"sv, "öffnen"sv, "wählen"sv,
                                 "zählen"sv, "küssen"sv, "schließen"sv, "müssen"sv, "drängen"sv,
                                 "spülen"sv, "träumen"sv, "heißen"sv, "stoßen"sv, "führen"sv};

// Lower case, unlike the nouns: arm here and Arm there are different headwords.
constexpr std::array adjective_plain{
    "klein"sv, "gut"sv, "alt"sv, "neu"sv, "hell"sv, "dunkel"sv, "schnell"sv, "langsam"sv,
    "kalt"sv, "warm"sv, "hoch"sv, "tief"sv, "lang"sv, "kurz"sv, "weit"sv, "leicht"sv, "schwer"sv,
    "frei"sv, "rot"sv, "blau"sv, "gelb"sv, "schwarz"sv, "reich"sv, "arm"sv, "stark"sv,
    "schwach"sv, "klug"sv, "dumm"sv, "still"sv, "laut"sv, "sauber"sv, "bunt"sv};
constexpr std::array adjective_umlaut{"groß"sv, "schön"sv, "müde"sv, "süß"sv, "früh"sv,
                                      "spät"sv, "hübsch"sv, "böse"sv, "grün"sv, "weiß"sv,
                                      "fröhlich"sv, "mächtig"sv};
constexpr std::array adjective_suffix_plain{"lich"sv, "ig"sv, "isch"sv, "bar"sv, "los"sv,
                                            "sam"sv, "haft"sv};
constexpr std::array adjective_suffix_umlaut{"mäßig"sv, "förmig"sv};

// The position of a word is no link to its translation: after Bauer the German list goes on with
// Zimmer, but after 農夫 comes 橋, a bridge. The Japanese lists are not split by umlaut bytes either,
// and Shift-JIS text can contain the same byte values: ま in まど is 82 DC, and DC is Ü in code page
// 1252. The half-width words at the end take one byte a character in Shift-JIS, so ﾊﾟﾝ has three
// bytes and パン has four.
constexpr std::array nouns_ja{
    "家"sv, "犬"sv, "木"sv, "机"sv, "町"sv, "国"sv, "森"sv, "山"sv, "川"sv, "本"sv, "絵"sv,
    "子供"sv, "女性"sv, "男性"sv, "時間"sv, "道"sv, "日"sv, "夜"sv, "光"sv, "言葉"sv,
    "遊び"sv, "学校"sv, "仕事"sv, "教会"sv, "庭"sv, "水"sv, "火"sv, "石"sv, "花"sv, "鳥"sv,
    "魚"sv, "パン"sv, "牛乳"sv, "ガラス"sv, "門"sv, "屋根"sv, "窓"sv, "壁"sv, "床"sv,
    "空"sv, "星"sv, "月"sv, "太陽"sv, "雨"sv, "風"sv, "雪"sv, "氷"sv, "頭"sv, "手"sv,
    "腕"sv, "脚"sv, "目"sv, "耳"sv, "口"sv, "心臓"sv, "血"sv, "お金"sv, "銀行"sv, "市場"sv,
    "郵便局"sv, "鉄道"sv, "列車"sv, "船"sv, "自動車"sv, "車輪"sv, "広場"sv, "中庭"sv,
    "畑"sv, "村"sv, "島"sv, "海"sv, "湖"sv, "浜辺"sv, "砂"sv, "木材"sv, "鉄"sv, "金"sv,
    "銀"sv, "紙"sv, "手紙"sv, "地図"sv, "色"sv, "音楽"sv, "歌"sv, "踊り"sv, "映画"sv,
    "芸術"sv, "権利"sv, "国家"sv, "民族"sv, "戦争"sv, "平和"sv, "世界"sv, "生活"sv, "愛"sv,
    "友達"sv, "敵"sv, "客"sv, "主人"sv, "料理人"sv, "先生"sv, "医者"sv, "農夫"sv, "橋"sv,
    "戸"sv, "少女"sv, "挨拶"sv, "足"sv, "大きさ"sv, "練習"sv, "りんご"sv, "油"sv, "怒り"sv,
    "地獄"sv, "ごみ"sv, "生徒"sv, "王"sv, "ライオン"sv, "熊"sv, "チーズ"sv, "台所"sv,
    "市民"sv, "野菜"sv, "幸福"sv, "鍵"sv, "笛"sv, "小屋"sv, "水車"sv, "部屋"sv, "椅子"sv,
    "時計"sv, "年"sv, "週"sv, "晩"sv, "朝"sv, "質問"sv, "答え"sv, "力"sv, "形"sv,
    "終わり"sv, "始まり"sv, "部分"sv, "点"sv, "線"sv, "円"sv, "指輪"sv, "馬"sv, "猫"sv,
    "ねずみ"sv, "牛"sv, "羊"sv, "狼"sv, "狐"sv, "鷲"sv, "ばら"sv, "樫"sv, "草原"sv, "泉"sv,
    "岸"sv, "港"sv, "塔"sv, "まど"sv, "ﾊﾟﾝ"sv, "ｶﾞﾗｽ"sv, "ﾁｰｽﾞ"sv, "ﾗｲｵﾝ"sv, "ﾄﾏﾄ"sv,
    "ﾃﾞｰﾀ"sv, "ﾎﾃﾙ"sv};

// Dictionary forms, except that ねばならない does not end like a verb, so the ending cannot be used to
// recognise an entry of this list.
constexpr std::array verbs_ja{
    "する"sv, "言う"sv, "行く"sv, "来る"sv, "遊ぶ"sv, "学ぶ"sv, "働く"sv, "料理する"sv,
    "歌う"sv, "書く"sv, "読む"sv, "走る"sv, "建てる"sv, "買う"sv, "飲む"sv, "食べる"sv,
    "見つける"sv, "立つ"sv, "座る"sv, "横たわる"sv, "持って来る"sv, "考える"sv, "保つ"sv,
    "呼ぶ"sv, "眠る"sv, "探す"sv, "踊る"sv, "住む"sv, "見せる"sv, "必要とする"sv,
    "運転する"sv, "捕まえる"sv, "落ちる"sv, "助ける"sv, "取る"sv, "話す"sv, "会う"sv,
    "投げる"sv, "運ぶ"sv, "洗う"sv, "育つ"sv, "聞く"sv, "感じる"sv, "挨拶する"sv,
    "開ける"sv, "選ぶ"sv, "数える"sv, "キスする"sv, "閉める"sv, "ねばならない"sv, "押す"sv,
    "すすぐ"sv, "夢を見る"sv, "置く"sv, "引く"sv, "切る"sv, "結ぶ"sv, "回す"sv};

// The entries end in い, な, の or た and can stand before a noun as they are, as in 小さい家.
constexpr std::array adjectives_ja{
    "小さい"sv, "良い"sv, "古い"sv, "新しい"sv, "明るい"sv, "暗い"sv, "速い"sv, "遅い"sv,
    "寒い"sv, "暖かい"sv, "高い"sv, "深い"sv, "長い"sv, "短い"sv, "広い"sv, "軽い"sv,
    "重い"sv, "自由な"sv, "赤い"sv, "青い"sv, "緑の"sv, "黄色い"sv, "白い"sv, "黒い"sv,
    "豊かな"sv, "貧しい"sv, "強い"sv, "弱い"sv, "賢い"sv, "愚かな"sv, "大きい"sv,
    "美しい"sv, "疲れた"sv, "甘い"sv, "早い"sv, "遅れた"sv, "かわいい"sv, "悪い"sv,
    "陽気な"sv, "静かな"sv, "うるさい"sv, "清潔な"sv, "色とりどりの"sv};

// The brackets belong to the entry and are full-width, two bytes each in Shift-JIS, so a search
// for an ASCII bracket does not find them. Each label comes to eight bytes there.
constexpr std::array labels_ja{"（口語）"sv, "（比喩）"sv, "（法律）"sv, "（医学）"sv,
                               "（古語）"sv, "（方言）"sv, "（商業）"sv};

}  // namespace

// The spans view arrays with static storage, so the returned struct may be copied and kept freely.
GermanParts noun_stems() { return {noun_plain, noun_umlaut}; }
// No suffix here has an umlaut, so the second span is empty; code that picks from it by a
// remainder of its size must check for that first.
GermanParts noun_suffixes() { return {noun_suffix_plain, {}}; }
GermanParts verb_prefixes() { return {verb_prefix_plain, verb_prefix_umlaut}; }
GermanParts verb_stems() { return {verb_plain, verb_umlaut}; }
GermanParts adjective_stems() { return {adjective_plain, adjective_umlaut}; }
GermanParts adjective_suffixes() { return {adjective_suffix_plain, adjective_suffix_umlaut}; }

// The length travels with the span, so a word can be added to the array without a change here or
// in the header.
std::span<const std::string_view> japanese_nouns() { return nouns_ja; }
std::span<const std::string_view> japanese_verbs() { return verbs_ja; }
std::span<const std::string_view> japanese_adjectives() { return adjectives_ja; }
std::span<const std::string_view> japanese_labels() { return labels_ja; }

}  // namespace dictprep::bench
