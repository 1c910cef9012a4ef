#pragma once

#include <cstddef>
#include <cstdint>

namespace Platform::CrashReports {

// Text built in a buffer the caller owns, with nothing but plain stores: usable inside a signal
// handler, where allocating, locking or calling the C library's formatting is not allowed. Text past
// the end of the buffer is cut off.
class AsyncSafeText {
  public:
    AsyncSafeText(char* buffer, size_t capacity) : buffer(buffer), capacity(capacity) { Terminate(); }

    AsyncSafeText& Append(const char* text) {
        for (; text != nullptr && *text != '\0'; ++text)
            Put(*text);
        Terminate();
        return *this;
    }
    AsyncSafeText& Append(const char* text, size_t length) {
        for (size_t i = 0; i < length; ++i)
            Put(text[i]);
        Terminate();
        return *this;
    }
    AsyncSafeText& AppendDecimal(uint64_t value, int minimumDigits = 1) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + value % 10);
            value /= 10;
        } while (value != 0 && count < 24);
        for (int pad = count; pad < minimumDigits; ++pad)
            Put('0');
        while (count > 0)
            Put(digits[--count]);
        Terminate();
        return *this;
    }
    AsyncSafeText& AppendSigned(int64_t value) {
        if (value < 0) {
            Put('-');
            return AppendDecimal(static_cast<uint64_t>(-(value + 1)) + 1);
        }
        return AppendDecimal(static_cast<uint64_t>(value));
    }
    AsyncSafeText& AppendHex(uint64_t value) {
        Append("0x");
        for (int shift = 60; shift >= 0; shift -= 4)
            Put("0123456789abcdef"[(value >> shift) & 0xF]);
        Terminate();
        return *this;
    }

    const char* Data() const { return buffer; }
    size_t Size() const { return size; }
    void Clear() {
        size = 0;
        Terminate();
    }

  private:
    void Put(char c) {
        if (size + 1 < capacity) buffer[size++] = c;
    }
    void Terminate() {
        if (capacity > 0) buffer[size < capacity ? size : capacity - 1] = '\0';
    }

    char* buffer;
    size_t capacity;
    size_t size = 0;
};

}  // namespace Platform::CrashReports
