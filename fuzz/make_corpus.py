#!/usr/bin/env python3
"""Writes the seed corpus under fuzz/corpus/<target>/: real packets (made with the cryptography
package at a low iteration count), both backup formats, legacy "QMv1:"/"QMv2:" strings and
damaged variants of each. Run it again when the packet format changes; the fuzzers grow their
own working corpus from these seeds in build/fuzz."""
import base64
import json
import pathlib
import random
import shutil

from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

ROOT = pathlib.Path(__file__).resolve().parent / "corpus"
# Salts and nonces from a fixed seed, so that running the script again changes nothing.
RANDOM = random.Random(2025)
KEYS = ["Version", "Algorithm", "Kdf", "KdfIterations", "Salt", "Nonce", "Tag", "Ciphertext",
        "CreatedUtc", "Label", "Id"]


def packet(mnemonic, password, label, created, packet_id, iterations=1000):
    salt, nonce = RANDOM.randbytes(16), RANDOM.randbytes(12)
    key = PBKDF2HMAC(hashes.SHA512(), 32, salt, iterations).derive(password.encode())
    sealed = AESGCM(key).encrypt(nonce, mnemonic.encode(), None)
    b64 = lambda b: base64.b64encode(b).decode()
    return dict(zip(KEYS, [2, "AES-256-GCM", "PBKDF2-SHA512", iterations, b64(salt), b64(nonce),
                           b64(sealed[-16:]), b64(sealed[:-16]), created, label, packet_id]))


def compact(obj):
    return json.dumps(obj, separators=(",", ":"), ensure_ascii=False)


def legacy(prefix, obj, padded=True):
    encoded = base64.urlsafe_b64encode(compact(obj).encode()).decode()
    return prefix + (encoded if padded else encoded.rstrip("="))


WORDS = "abandon ability able about above absent absorb abstract absurd abuse access accident"
P1 = packet(WORDS, "pw", "My Ledger #1", "2025-03-14T09:26:53.589793Z",
            "3f2a9c1e-7b4d-4e8a-9c1f-2a3b4c5d6e7f")
P2 = packet(WORDS.upper(), "pässwörd ", "Été 2024!", "2025-03-14T09:26:53.589Z",
            "0b1c2d3e-4f50-4a6b-8c7d-9e0f1a2b3c4d")
P3 = packet("zoo " * 23 + "wrong", "x", "", "2024-01-01T00:00:00Z", "ab-c")
LOWER = {k[0].lower() + k[1:]: v for k, v in P1.items()}
PACKET_TEXT = compact(P1)
LONG_LABEL = dict(P1, Label="x" * 20000)
DEEP = "[" * 5000 + "]" * 5000


def nasty_objects():
    return {
        "lower_case_keys": compact({k.lower(): v for k, v in P1.items() if k in KEYS[4:8]}),
        "camel_case_keys": compact(LOWER),
        "null_label_and_salt": compact(dict(P1, Label=None, Salt=None)),
        "version_fraction": compact(dict(P1, Version=2.9)),
        "version_string": compact(dict(P1, Version="2")),
        "huge_iterations": '{"KdfIterations":1e400,' + PACKET_TEXT[1:],
        "big_integer": compact(dict(P1, KdfIterations=18446744073709551615)),
        "int_overflow": compact(dict(P1, Version=2147483648, KdfIterations=-2147483649)),
        "negative_zero": compact(dict(P1, Version=-0.0, KdfIterations=-1e-300)),
        "nested_arrays": compact(dict(P1, Label=[[[[[]]]]], Tag={"a": [1, [2, [3]]]})),
        "deep_nesting": '{"Salt":' + DEEP + "}",
        "escaped_nul_and_surrogates": PACKET_TEXT.replace('"My Ledger #1"',
                                                          '"a\\u0000b\\ud83d\\ude00c"'),
        "lone_surrogate": PACKET_TEXT.replace('"My Ledger #1"', '"\\ud800"'),
        "slashes_in_fields": compact(dict(P1, CreatedUtc="/../../../../xx/", Id="../../etc/x")),
        "duplicate_keys": PACKET_TEXT[:-1] + ',"Id":"second","Salt":"AAAA"}',
        "truncated_object": PACKET_TEXT[: len(PACKET_TEXT) // 2],
        "long_label": compact(LONG_LABEL),
    }


def write(target, name, content):
    folder = ROOT / target
    folder.mkdir(parents=True, exist_ok=True)
    data = content if isinstance(content, bytes) else content.encode("utf-8", "surrogatepass")
    (folder / name).write_bytes(data)


def main():
    shutil.rmtree(ROOT, ignore_errors=True)
    packets = [P1, P2, P3]
    lines_backup = "\n".join(compact(p) for p in packets)
    array_backup = json.dumps(packets, indent=2, ensure_ascii=False)
    invalid_utf8 = PACKET_TEXT.encode().replace(b"My Ledger", b"My \xff\xc0\xed\xa0\x80 Ledger")
    bom = b"\xef\xbb\xbf"

    for name, text in nasty_objects().items():
        for target in ("packet_string", "packet_map", "import_parse"):
            write(target, name, text)
    for target in ("packet_string", "packet_map", "import_parse"):
        write(target, "packet", PACKET_TEXT)
        write(target, "packet_unicode", compact(P2))
        write(target, "packet_short_id", compact(P3))
        write(target, "array_backup", array_backup)
        write(target, "bom_packet", bom + PACKET_TEXT.encode())
        write(target, "invalid_utf8", invalid_utf8)

    legacy_strings = {
        "qmv1": legacy("QMv1:", P1),
        "qmv2": legacy("QMv2:", P2),
        "qmv2_split": "\r\n".join(legacy("QMv2:", P1)[i:i + 7] for i in range(0, 300, 7)),
        "qmv2_spaces": " \t".join(legacy("QMv2:", P3)[i:i + 4] for i in range(0, 400, 4)),
        "qmv1_unpadded": legacy("QMv1:", dict(P1, Label="ab")),
        "qmv1_wrong_padding": legacy("QMv1:", P1)[:40] + "=" + legacy("QMv1:", P1)[40:],
        "qmv1_truncated": legacy("QMv1:", P1)[:-7],
        "qmv1_standard_alphabet": "QMv1:" + base64.b64encode(compact(P2).encode()).decode(),
        "qmv1_lower_prefix": "qmv1:" + legacy("QMv1:", P1)[5:],
        "qmv2_invalid_utf8": "QMv2:" + base64.urlsafe_b64encode(invalid_utf8).decode(),
        "qmv2_array": "QMv2:" + base64.urlsafe_b64encode(array_backup.encode()).decode(),
        "pretty_crlf": json.dumps(P1, indent=2).replace("\n", "\r\n") + "\r\n\r\n",
        "broken_lines_in_base64": PACKET_TEXT.replace(P1["Ciphertext"][:10],
                                                      P1["Ciphertext"][:5] + "\r\n"
                                                      + P1["Ciphertext"][5:10]),
        "number": "42",
        "long_line": "QMv2:" + "A" * 30000,
    }
    for name, text in legacy_strings.items():
        for target in ("packet_string", "import_parse"):
            write(target, name, text)

    write("import_parse", "lines_backup", lines_backup)
    write("import_parse", "lines_backup_crlf", lines_backup.replace("\n", "\r\n"))
    write("import_parse", "text_with_comments",
          "# my packets\n\n" + legacy("QMv1:", P1) + "\nnot a packet\n  " + legacy("QMv2:", P2)
          + "  \n{broken\n" + compact(P3) + "\n")
    write("import_parse", "array_with_non_object", "[" + PACKET_TEXT + ",42]")
    write("import_parse", "truncated_array", array_backup[: len(array_backup) * 2 // 3])
    write("import_parse", "bom_only", bom)
    write("import_parse", "bom_lines", bom + lines_backup.encode())

    # The mnemonic target reads the chosen word, a backslash-newline, the text, then from the
    # end a choice byte (even: the word is the typed one) and the cursor.
    for name, (word, text, cursor) in {
        "twelve_words_cursor_end": ("abandon", WORDS, len(WORDS)),
        "partial_word": ("about", "abandon ab", 10),
        "word_then_two_spaces": ("ability", "zoo abi  zoo", 7),
        "whitespace_runs": ("zoo", " \t abandon\n\r\n  ability\u3000able \t", 15),
        "negative_cursor": ("zoo", "abandon ab", -5),
        "cursor_past_end": ("zoo", "abandon ab", 2**31 - 1),
        "cursor_in_surrogate_pair": ("zoo", "abandon \U0001F600ab", 9),
        "empty_text": ("zoo", "", 0),
        "twenty_five_words": ("zoo", " ".join(["zoo"] * 25), 3),
        "long_text": ("zoo", "ab " * 1300, 2000),
        "valid_checksum": ("about", "abandon " * 11 + "about", 3),
        "french_phrase_with_typo": ("abeille", "abeille " + "abandon " * 10 + "abeile", 40),
    }.items():
        write("mnemonic", name, word.encode() + b"\\\n" + text.encode("utf-8") + b"\\\n"
              + b"\x00" + cursor.to_bytes(4, "little", signed=True))


if __name__ == "__main__":
    main()
