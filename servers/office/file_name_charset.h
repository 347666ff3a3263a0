#pragma once
// File names reach the server as UTF-8 (the protocol's text, and Qt's file names). LibreOffice
// converts a path with the character set of the locale: when the environment names a locale the
// machine lacks (LANG=zh_CN.UTF-8 on a machine without it), or C, that set is ASCII and every
// file with a Chinese name fails to load ("type detection failed").
namespace orbelin::office {

// Before LibreOffice starts: an ASCII character type becomes C.UTF-8's, for this process and
// for LibreOffice's own look at the environment; a locale that loads with another character set
// is kept as it is.
void UseUtf8FileNames();

}  // namespace orbelin::office
