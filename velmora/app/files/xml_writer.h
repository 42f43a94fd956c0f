// A writer of XML text keyed by handle: each open handle holds its file's text and the stack of its
// open elements. The text is written to the file (replacing it) when the handle is closed. Names
// and text are UTF-8 in the file; '<', '>', '&' and quotes in written text are escaped.
#pragma once

#include <cstdint>
#include <string>

namespace XmlWriter {

// A handle for writing the file at path (UTF-8), or -1 when its folder cannot be written.
int Open(const std::string& path);
// Closes every open element, writes the file and forgets the handle; false for an unknown handle
// or when the file cannot be written.
bool Close(int handle);

// "<name>", and the element is the innermost open one.
bool OpenTag(int handle, const std::wstring& name);
// The innermost open element's closing tag and a line feed; false when none is open.
bool CloseTag(int handle);

bool WriteText(int handle, const std::wstring& text);
bool WriteInt(int handle, long long value);
// "true" or "false".
bool WriteBool(int handle, bool value);
// "0x" and the hexadecimal digits.
bool WriteHex(int handle, unsigned long long value);
// "0x" and the two hexadecimal digits of the low byte.
bool WriteByteHex(int handle, unsigned value);
// "0x" and at least 8 hexadecimal digits.
bool WritePointer(int handle, const void* pointer);
// 8 significant digits.
bool WriteFloat(int handle, float value);
// Exponent form ("%e").
bool WriteDouble(int handle, double value);
bool WriteFormat(int handle, const char* format, ...) __attribute__((format(printf, 2, 3)));

}  // namespace XmlWriter
