import { describe, expect, it } from 'vitest';
import { formatCount, formatSize } from './size';

describe('sizes', () => {
  it.each([
    [0, '0 octet', '0 bytes', '0 bytes'],
    [1, '1 octet', '1 byte', '1 byte'],
    [2, '2 octets', '2 bytes', '2 bytes'],
    [1023, '1023 octets', '1023 bytes', '1023 bytes'],
    [1024, '1,0 Ko', '1.0 KB', '1,0 KB'],
    [1536, '1,5 Ko', '1.5 KB', '1,5 KB'],
    [10_240, '10 Ko', '10 KB', '10 KB'],
    [1_048_575, '1024 Ko', '1024 KB', '1024 KB'],
    [5 * 1024 ** 2 + 300 * 1024, '5,3 Mo', '5.3 MB', '5,3 MB'],
    [3.5 * 1024 ** 3, '3,5 Go', '3.5 GB', '3,5 GB'],
    [2048 * 1024 ** 4, '2048 To', '2048 TB', '2048 TB'],
  ])('%d bytes', (bytes, fr, en, es) => {
    expect(formatSize(bytes, 'fr')).toBe(fr);
    expect(formatSize(bytes, 'en')).toBe(en);
    expect(formatSize(bytes, 'es')).toBe(es);
  });

  it.each([[-1], [Number.NaN], [Number.POSITIVE_INFINITY], ['12'], [null], [undefined]])(
    '%o is not a size',
    (value) => {
      expect(formatSize(value, 'fr')).toBe('—');
    },
  );
});

describe('counts', () => {
  it.each([
    [0, '0', '0', '0'],
    [999, '999', '999', '999'],
    [1234, '1\u202f234', '1,234', '1234'],
    [12_345, '12\u202f345', '12,345', '12.345'],
    [1_234_567, '1\u202f234\u202f567', '1,234,567', '1.234.567'],
  ])('%d', (n, fr, en, es) => {
    expect(formatCount(n, 'fr')).toBe(fr);
    expect(formatCount(n, 'en')).toBe(en);
    expect(formatCount(n, 'es')).toBe(es);
  });
});
