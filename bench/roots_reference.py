#!/usr/bin/python3
"""What polydiv-roots must say of a polynomial, worked out independently of it:
exact rational arithmetic (Python's fractions) for the multiplicities, mpmath
at high precision for the roots of each squarefree part, each figure then
rounded to 10 significant digits with ties away from zero.

  roots_reference.py TABLE    the reports of a table of polynomials (one a
                              line: a name, then the coefficients of x^0, x^1,
                              ... as decimals), in polydiv-roots's bytes

Used once to write roots/testdata/certain_reports.txt, and by roots_accuracy
to check polydiv-roots on random hard polynomials. Needs python3-mpmath.
"""
from fractions import Fraction
import sys

import mpmath
from mpmath import mp, mpf, mpc

DIGITS = 120  # working decimal digits
ZERO = mpf(10) ** -(DIGITS - 30)  # relative size below which a part is 0


def trim(p):
    p = list(p)
    while p and p[-1] == 0:
        p.pop()
    return p


def divmod_poly(a, b):
    a = list(a)
    q = [Fraction(0)] * max(len(a) - len(b) + 1, 1)
    while len(trim(a)) >= len(b) and trim(a):
        a = trim(a)
        shift = len(a) - len(b)
        factor = a[-1] / b[-1]
        q[shift] = factor
        for i, c in enumerate(b):
            a[shift + i] -= factor * c
    return trim(q), trim(a)


def gcd_poly(a, b):
    a, b = trim(a), trim(b)
    while b:
        a, b = b, divmod_poly(a, b)[1]
    return [c / a[-1] for c in a]


def derivative(p):
    return trim([i * p[i] for i in range(1, len(p))])


def squarefree_parts(p):
    """Yun's algorithm: [(g, m)] with p = c * prod g^m, each g squarefree."""
    parts = []
    a = gcd_poly(p, derivative(p))
    b = divmod_poly(p, a)[0]
    c = divmod_poly(derivative(p), a)[0]
    d = [ci - bi for ci, bi in zip_longest(c, derivative(b))]
    m = 1
    while len(trim(b)) > 1:
        a = gcd_poly(b, d)
        b = divmod_poly(b, a)[0]
        c = divmod_poly(d, a)[0]
        if len(trim(a)) > 1:
            parts.append((a, m))
        d = [ci - bi for ci, bi in zip_longest(c, derivative(b))]
        m += 1
    return parts


def zip_longest(a, b):
    n = max(len(a), len(b))
    return [(a[i] if i < len(a) else 0, b[i] if i < len(b) else 0) for i in range(n)]


def figure(x):
    """(negative, digits, exponent) of x to 10 significant digits, ties away."""
    if x == 0:
        return (False, 0, 0)
    negative = x < 0
    x = abs(x)
    e = int(mpmath.floor(mpmath.log10(x)))
    while x < mpf(10) ** e:
        e -= 1
    while x >= mpf(10) ** (e + 1):
        e += 1
    scaled = x * mpf(10) ** (9 - e)
    # A value at a tie up to the working precision is the tie itself.
    below = int(mpmath.floor(scaled))
    if abs(scaled - below - mpf("0.5")) < ZERO * scaled:
        k = below + 1
    else:
        k = int(mpmath.floor(scaled + mpf("0.5")))
    if k == 10**10:
        k, e = 10**9, e + 1
    return (negative, k, e)


def figure_value(f):
    negative, digits, e = f
    v = Fraction(digits) * Fraction(10) ** (e - 9)
    return -v if negative else v


def format_figure(f):
    negative, digits, e = f
    if digits == 0:
        return " 0.000000000E+00"
    text = str(digits)
    exponent = ("-" if e < 0 else "+") + ("%02d" % abs(e))
    return ("-" if negative else " ") + text[0] + "." + text[1:] + "E" + exponent


def solve(coefficients):
    """The roots' figures (with multiplicity, sorted) and whether a root lies on
    or inside the unit circle, for exact decimal texts x^0 first."""
    mp.dps = DIGITS
    p = trim([Fraction(c) for c in coefficients])
    if len(p) <= 1:
        return [], False
    figures = []
    inside = False
    zeros = 0
    while p[zeros] == 0:
        zeros += 1
    for _ in range(zeros):
        figures.append(((False, 0, 0), (False, 0, 0), (False, 0, 0)))
        inside = True
    p = p[zeros:]
    if len(p) > 1:
        for g, m in squarefree_parts(p):
            monic = [c / g[-1] for c in g]
            high_first = [mpf(c.numerator) / mpf(c.denominator) for c in reversed(monic)]
            if len(high_first) == 2:
                roots = [-high_first[1]]
            else:
                roots = mpmath.polyroots(high_first, maxsteps=2000, extraprec=4 * DIGITS)
            for z in roots:
                z = mpc(z)
                size = max(abs(z), mpf(1))
                re = z.real if abs(z.real) > ZERO * size else mpf(0)
                im = z.imag if abs(z.imag) > ZERO * size else mpf(0)
                modulus = abs(mpc(re, im))
                if abs(modulus - 1) < ZERO or modulus < 1:
                    inside = True
                for _ in range(m):
                    figures.append((figure(re), figure(im), figure(modulus)))
    figures.sort(key=lambda f: (figure_value(f[2]), figure_value(f[0]), -figure_value(f[1])))
    return figures, inside


def report(name, coefficients):
    """polydiv-roots's lines for a file name.EKA with TEKST1 name, in code page 865."""
    degree = len(trim([Fraction(c) for c in coefficients])) - 1
    figures, inside = solve(coefficients)
    lines = [b"Fil: " + name.encode() + b".EKA", b"TEKST1: " + name.encode(), b"TEKST2: "]
    given = len(coefficients) - 1
    line = b"Grad: %d" % max(degree, 0)
    if max(degree, 0) < given:
        line += b" (a = 0 s\x91nker graden fra %d)" % given
    lines.append(line)
    lines.append(b"R\x9bdder efter modul:")
    lines.append(b"%16s %16s %16s" % (b"Realdel", b"Imagin\x91rdel", b"Modul"))
    for re, im, modulus in figures:
        lines.append(" ".join(format_figure(f) for f in (re, im, modulus)).encode())
    smallest = format_figure(figures[0][2]).encode()
    if inside:
        lines.append(b"ikke stabil: en rod ligger p\x86 eller inden for enhedscirklen; mindste modul"
                     + smallest)
    else:
        lines.append(b"stabil: alle r\x9bdder ligger uden for enhedscirklen; mindste modul"
                     + smallest)
    return lines


def eureka_file(name, coefficients):
    """A .EKA file of the coefficients, as polydiv lays it out."""
    letters = [chr(ord("a") + i) for i in range(len(coefficients))]
    lines = ["; " + name, "; ", "; fil:" + name + ".EKA", "", "$ COMPLEX = YES",
             "P(x) := Poly(x, " + ", ".join(letters) + ")"]
    for i, c in enumerate(coefficients):
        lines.append(letters[len(coefficients) - 1 - i] + " = " + c)
    return "".join(line + "\r\n" for line in lines)


def read_table(path):
    table = []
    for line in open(path, encoding="ascii"):
        words = line.split()
        if words and not words[0].startswith("#"):
            table.append((words[0], words[1:]))
    return table


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: roots_reference.py TABLE")
    out = []
    for name, coefficients in read_table(sys.argv[1]):
        out.append(b"\n".join(report(name, coefficients)) + b"\n")
    sys.stdout.buffer.write(b"\n".join(out))


if __name__ == "__main__":
    main()
