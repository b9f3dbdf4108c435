#pragma once

#include <QByteArray>

// Replaces the code page 852 bytes of the Hungarian accented letters by their Windows-1250 bytes;
// every other byte stays. (To read a whole 852 file as text use DecodeDos852 of platform/text.)
QByteArray DosToWinAccents(const QByteArray& bytes);
