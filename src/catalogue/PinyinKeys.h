#pragma once

#include <QString>
#include <QStringList>

// Pinyin search keys of catalogue texts, so that a keyword typed in Latin
// letters finds a Chinese title: "renminribao", "ribao" and "rmrb" all find
// 人民日报. Readings come from ICU's Han-to-Latin transliteration, one
// character at a time; from a table of our own for the characters with two
// common readings in periodical titles (行 háng/xíng in 银行 and 旅行); and
// from a table of words whose characters read otherwise than alone (畜牧
// xùmù, 弹性 tánxìng, 地壳 dìqiào), where the word's reading is the only one.
// ü is keyed both as u and as v (法律: falu and falv), as input methods type it.
namespace PinyinKeys {

// Separates the variants in a key text; no search key can contain it.
constexpr char16_t Separator = u'|';
// At most this many reading combinations are kept per text (full syllables
// and initials each), so a title full of polyphones cannot explode.
constexpr int MaxVariants = 16;

// The catalogue fields whose keys are stored when a catalogue is built: the
// title only. Every keyed field makes the side table, and so every pinyin
// search's scan of it, larger.
QStringList keyedFields();

// The toneless readings of one character alone, the most common first, ü
// written u; empty for a character that is not Han or that has no known
// reading.
QStringList readings(char32_t character);

// The key text of a field value: every combination of readings written out
// in full syllables, then every combination of initials, each lowercase
// without spaces, joined by Separator. Latin letters and digits in the text
// are kept as they are (lowercased); other characters are dropped. Empty
// when the text holds no Han character.
QString keysOf(const QString& text);

// The keyword as it is matched against key texts: blanks removed,
// lowercased. Empty when the keyword is not made of Latin letters (digits
// may be among them), so Chinese keywords and wildcards are never matched
// against pinyin.
QString searchKey(const QString& keyword);

} // namespace PinyinKeys
