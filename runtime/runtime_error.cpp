/*
 * Turns each run-time error kind into text: what() gives a short English name for the standard
 * exception interface, and describe gives the Japanese sentence shown to the user. Both switch
 * over every enumerator and return a generic text for anything else.
 */
#include "runtime/runtime_error.h"

namespace runtime {

const char *RuntimeError::what() const noexcept
{
    switch (kind_) {
    case ErrorKind::Overflow: return "overflow";
    case ErrorKind::SubscriptOutOfRange: return "subscript out of range";
    case ErrorKind::TypeMismatch: return "type mismatch";
    case ErrorKind::FloatingPoint: return "floating-point error";
    case ErrorKind::OutOfMemory: return "out of memory";
    case ErrorKind::InvalidDate: return "invalid date";
    }
    // Reached only by a value cast into ErrorKind outside its named enumerators, since every named
    // case returns.
    return "run-time error";
}

QString describe(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::Overflow: return QStringLiteral(u"オーバーフローしました。");
    case ErrorKind::SubscriptOutOfRange: return QStringLiteral(u"インデックスが有効範囲にありません。");
    case ErrorKind::TypeMismatch: return QStringLiteral(u"型が一致しません。");
    case ErrorKind::FloatingPoint: return QStringLiteral(u"浮動小数点演算でエラーが発生しました。");
    case ErrorKind::OutOfMemory: return QStringLiteral(u"メモリが不足しています。");
    case ErrorKind::InvalidDate: return QStringLiteral(u"日付として解釈できません。");
    }
    return QStringLiteral(u"実行時エラーが発生しました。");
}

} // namespace runtime
