#!/usr/bin/env bash
# scripts/sign-windows.sh, as scripts/windows.sh runs it when given a certificate: a copy
# of the exe signed with a self-signed certificate made here verifies against that
# certificate, and a wrong password fails without touching the exe.
#
#   signing_test.sh EXE
set -euo pipefail
exe=$1
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Corvane test signing" \
    -keyout "$work/key.pem" -out "$work/cert.pem" 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -passout pass:secret \
    -out "$work/cert.p12"
cp "$exe" "$work/signed.exe"
said=$(CORVANE_SIGN_CERT="$work/cert.p12" CORVANE_SIGN_PASSWORD=secret \
    "$repo/scripts/sign-windows.sh" "$work/signed.exe")
[[ $said == "Signed $work/signed.exe with $work/cert.p12" ]] || { echo "said: $said"; exit 1; }
osslsigncode verify -CAfile "$work/cert.pem" -in "$work/signed.exe" >"$work/verify.txt" 2>&1 ||
    { cat "$work/verify.txt"; exit 1; }
grep -q "Signature verification: ok" "$work/verify.txt" || { cat "$work/verify.txt"; exit 1; }
# The unsigned exe does not verify; a wrong password signs nothing and leaves it alone.
cp "$exe" "$work/unsigned.exe"
if osslsigncode verify -CAfile "$work/cert.pem" -in "$work/unsigned.exe" >/dev/null 2>&1; then
    echo "an unsigned exe verified"; exit 1
fi
if CORVANE_SIGN_CERT="$work/cert.p12" CORVANE_SIGN_PASSWORD=wrong \
    "$repo/scripts/sign-windows.sh" "$work/unsigned.exe" >/dev/null 2>&1; then
    echo "signing with a wrong password succeeded"; exit 1
fi
cmp -s "$exe" "$work/unsigned.exe" || { echo "a failed signing changed the exe"; exit 1; }
echo "signed and verified"
