#!/usr/bin/env bash
# Signs Windows programs in place (Authenticode, SHA-256) with Debian's osslsigncode:
#
#   CORVANE_SIGN_CERT=FILE.p12 CORVANE_SIGN_PASSWORD=... scripts/sign-windows.sh EXE...
#
# CORVANE_SIGN_CERT is a PKCS#12 file holding the certificate and its key. With
# CORVANE_SIGN_TIMESTAMP (the URL of an RFC 3161 time-stamping service) the signature
# outlives the certificate; without it, it holds while the certificate is valid.
set -euo pipefail
: "${CORVANE_SIGN_CERT:?the certificate to sign with (PKCS#12)}"
: "${CORVANE_SIGN_PASSWORD?the password of the certificate}"
timestamp=()
[ -n "${CORVANE_SIGN_TIMESTAMP:-}" ] && timestamp=(-ts "$CORVANE_SIGN_TIMESTAMP")
for exe in "$@"; do
    # The password goes through a pipe, never on a command line others can read.
    osslsigncode sign -pkcs12 "$CORVANE_SIGN_CERT" -readpass <(printf '%s' "$CORVANE_SIGN_PASSWORD") \
        -h sha256 -n Corvane "${timestamp[@]}" -in "$exe" -out "$exe.signed" >/dev/null
    mv "$exe.signed" "$exe"
    echo "Signed $exe with $CORVANE_SIGN_CERT"
done
