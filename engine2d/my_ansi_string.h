#pragma once
// The owned 8-bit text of the rectangular engines: engine messages, the text of
// a finished sheet layout and the basic CNC program of a sheet. A value type;
// every copy owns its buffer. It knows nothing of character sets: a text is a
// run of bytes ended by a zero byte.

#include <cstdint>

class MyAnsiString {
public:
    // Null until the first non-empty text is stored.
    char* text = nullptr;
    // Bytes in the buffer; 0 while there is none.
    int32_t capacity = 0;
    // Characters before the terminating zero.
    int32_t length = 0;

    MyAnsiString() = default;
    explicit MyAnsiString(const char* t);
    explicit MyAnsiString(int32_t number);
    explicit MyAnsiString(char c);
    MyAnsiString(const MyAnsiString& other);
    ~MyAnsiString();
    MyAnsiString& operator=(const MyAnsiString& other);

    void SetText(const char* t);
    // Arguments by value: assigning or appending a string to itself is safe.
    void Assign(MyAnsiString s);
    void SetChar(char c);
    void SetLong(int32_t number);
    const char* CStr() const;
    int32_t Length() const;
    void Append(MyAnsiString s);
    MyAnsiString operator+(MyAnsiString r) const;

private:
    void AssignBytes(const char* bytes, int32_t count);
};
