// The growable 8-bit text: buffers in steps of 16 bytes, grown in place with
// realloc, never shrunk.

#include "engine2d/my_ansi_string.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {
// The next multiple of 16 above a need of n bytes.
int32_t roundedCapacity(int32_t need)
{
    // Strictly above the need: a need of 4 gives 16, and needs of 16 and 17 both give 32.
    return (need / 16) * 16 + 16;
}

char* growBuffer(char* buffer, int32_t capacity)
{
    // On failure realloc leaves the old block in place, and the throw comes before text is
    // overwritten.
    void* p = std::realloc(buffer, static_cast<size_t>(capacity));
    if (!p) throw std::bad_alloc();
    return static_cast<char*>(p);
}

char* newBuffer(int32_t capacity)
{
    void* p = std::malloc(static_cast<size_t>(capacity));
    if (!p) throw std::bad_alloc();
    return static_cast<char*>(p);
}
} // namespace

MyAnsiString::MyAnsiString(const char* t)
{
    SetText(t);
}

MyAnsiString::MyAnsiString(int32_t number)
{
    SetLong(number);
}

MyAnsiString::MyAnsiString(char c)
{
    SetChar(c);
}

// An empty source leaves the copy with no buffer, text null and length 0, like a
// default-constructed one.
MyAnsiString::MyAnsiString(const MyAnsiString& other)
{
    if (other.length != 0) AssignBytes(other.text, other.length);
}

MyAnsiString::~MyAnsiString()
{
    std::free(text);
}

MyAnsiString& MyAnsiString::operator=(const MyAnsiString& other)
{
    Assign(other);
    return *this;
}

void MyAnsiString::SetText(const char* t)
{
    if (text) text[0] = '\0';
    if (!t) {
        // Keep the length in step with the emptied buffer, or a later copy
        // would take bytes past the terminator.
        length = 0;
        return;
    }
    length = static_cast<int32_t>(std::strlen(t));
    if (length == 0) return;
    // The terminator needs a byte too. Storing "abc" into an empty string needs 4 bytes, and 4 >=
    // 0, so capacity becomes 16.
    if (length + 1 >= capacity) {
        capacity = roundedCapacity(length + 1);
        text = growBuffer(text, capacity);
    }
    std::memcpy(text, t, static_cast<size_t>(length) + 1);
}

void MyAnsiString::Assign(MyAnsiString s)
{
    if (text) text[0] = '\0';
    length = 0;
    const int32_t n = s.Length();
    if (n == 0) return;
    length = n;
    // The old bytes are not needed, so the buffer is freed and a fresh one taken instead of
    // reallocated. With n 15 and capacity 16 the need of 16 is not below capacity, so the buffer
    // grows to 32.
    if (n + 1 >= capacity) {
        std::free(text);
        text = nullptr;
        capacity = roundedCapacity(n + 1);
        text = newBuffer(capacity);
    }
    std::memcpy(text, s.CStr(), static_cast<size_t>(n) + 1);
}

void MyAnsiString::SetChar(char c)
{
    // A zero c gives an empty text, since strlen stops at once.
    const char bytes[2] = {c, '\0'};
    SetText(bytes);
}

void MyAnsiString::SetLong(int32_t number)
{
    char scratch[256];
    // 256 bytes hold any signed 32-bit decimal many times over.
    std::snprintf(scratch, sizeof scratch, "%li", static_cast<long>(number));
    SetText(scratch);
}

const char* MyAnsiString::CStr() const
{
    return text ? text : "";
}

int32_t MyAnsiString::Length() const
{
    return text ? length : 0;
}

void MyAnsiString::Append(MyAnsiString s)
{
    const int32_t n = s.Length();
    if (n == 0) return;
    // With no buffer yet there is nothing to keep, so the whole argument is assigned.
    if (!text) {
        Assign(s);
        return;
    }
    const int32_t old = length;
    length = old + n;
    // Appending ten characters to ten with capacity 16 needs 21 bytes, so the buffer grows in
    // place to 32.
    if (old + n + 1 > capacity) {
        capacity = roundedCapacity(old + n + 1);
        text = growBuffer(text, capacity);
    }
    // Copying n+1 bytes brings the argument's terminator along to end the joined text.
    std::memcpy(text + old, s.CStr(), static_cast<size_t>(n) + 1);
}

MyAnsiString MyAnsiString::operator+(MyAnsiString r) const
{
    // The left operand is copied, and r, already a copy, is appended to it.
    MyAnsiString temporary(*this);
    if (r.length != 0) temporary.Append(r);
    return MyAnsiString(temporary);
}

void MyAnsiString::AssignBytes(const char* bytes, int32_t count)
{
    std::free(text);
    text = nullptr;
    length = count;
    capacity = roundedCapacity(count + 1);
    text = newBuffer(capacity);
    std::memcpy(text, bytes, static_cast<size_t>(count));
    // The terminator is written here, so the source bytes need not end in a zero.
    text[count] = '\0';
}
