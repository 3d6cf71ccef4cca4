#pragma once
// The sort of every sorted collection of the program, and of the rows of a list map:
// in-place quicksort with the middle item as pivot, following the pivot when it is
// exchanged; callers rely on the order it gives to items that compare equal. The bounds on
// the scans never stop a consistent compare function early; they only keep a broken one
// inside the range. Recursing into the smaller part keeps the stack shallow; the two parts
// are disjoint, so the order in which they are sorted does not change the result.
template <class TCmp, class TSwap>
void QuickSort(int L, int R, TCmp& Cmp, TSwap& Swap) {
  while (L < R) {
    int I = L, J = R, P = (L + R) / 2;
    do {
      while (I < R && Cmp(I, P) < 0) ++I;
      while (J > L && Cmp(J, P) > 0) --J;
      if (I <= J) {
        Swap(I, J);
        if (P == I)
          P = J;
        else if (P == J)
          P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    if (J - L < R - I) {
      if (L < J) QuickSort(L, J, Cmp, Swap);
      L = I;
    } else {
      if (I < R) QuickSort(I, R, Cmp, Swap);
      R = J;
    }
  }
}
