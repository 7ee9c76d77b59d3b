#pragma once
// The owned wide text of the records (labels, customers, materials, names):
// UTF-16, never null, compared without regard to letter case.

#include <string>
#include <string_view>

class my_w_string {
public:
    std::u16string text;

    my_w_string() = default;
    my_w_string(const my_w_string& other) = default;
    my_w_string& operator=(const my_w_string& other) = default;
    explicit my_w_string(const char* ansi) { assign_ansi(ansi); }
    explicit my_w_string(std::u16string_view wide) : text(wide) {}

    bool equals(const my_w_string& other) const;
    int compare(const my_w_string& other) const;
    bool equals_text(const char16_t* wide) const;
    int compare_text(const char16_t* wide) const;
    void assign(const my_w_string& other);
    void assign_text(const char16_t* wide);
    void assign_ansi(const char* ansi);

    const char16_t* c_str() const { return text.c_str(); }
    size_t length() const { return text.size(); }
    bool empty() const { return text.empty(); }
};
