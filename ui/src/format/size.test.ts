import { describe, expect, it } from 'vitest';
import { formatSize } from './size';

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
