#!/usr/bin/python3
"""Writes the French and Spanish words the password check looks up, one "word rank" per line in
byte order, so the program reads them with a binary search and no sort.

The common password words come first, in their order. The dictionaries carry no frequencies,
so their words are ranked by length, shorter first (an attacker's list tries them first), the
two languages taking turns; each keeps its first PER_LANGUAGE words of 4 to 12 letters. Words are
written in lower case without accents, as the check folds the password.

Usage: rank_local_words.py COMMON FRENCH SPANISH OUT
"""
import sys
import unicodedata

PER_LANGUAGE = 60000


def fold(word):
    decomposed = unicodedata.normalize("NFD", word.strip().lower())
    return "".join(c for c in decomposed if not unicodedata.combining(c))


def dictionary_words(path):
    with open(path, encoding="utf-8") as lines:
        words = {fold(line) for line in lines}
    kept = [w for w in words if w.isascii() and w.isalpha() and 4 <= len(w) <= 12]
    return sorted(kept, key=lambda w: (len(w), w))[:PER_LANGUAGE]


def main(common_path, french_path, spanish_path, out_path):
    with open(common_path, encoding="utf-8") as lines:
        ranked = [fold(line) for line in lines if line.strip()]
    french, spanish = dictionary_words(french_path), dictionary_words(spanish_path)
    turns = sorted([(len(w), i, 0, w) for i, w in enumerate(french)] +
                   [(len(w), i, 1, w) for i, w in enumerate(spanish)])
    ranked += [w for _, _, _, w in turns]
    ranks = {}
    for rank, word in enumerate(ranked, start=1):
        ranks.setdefault(word, rank)
    with open(out_path, "w", encoding="ascii", newline="\n") as out:
        for word in sorted(ranks):
            out.write(f"{word} {ranks[word]}\n")


if __name__ == "__main__":
    main(*sys.argv[1:5])
