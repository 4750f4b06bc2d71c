// The interface's symbols drawn as small inline pictures, so that they look the same whatever
// fonts the system has. Each is named by the character it stands for; an unknown character is
// shown as text.
import type { JSX } from 'preact';

const line = {
  fill: 'none',
  stroke: 'currentColor',
  'stroke-width': 1.7,
  'stroke-linecap': 'round',
  'stroke-linejoin': 'round',
} as const;

const DRAWINGS: Record<string, JSX.Element> = {
  '✦': (
    <path
      {...line}
      d="M10 2.5c.6 3.9 3.6 6.9 7.5 7.5-3.9.6-6.9 3.6-7.5 7.5-.6-3.9-3.6-6.9-7.5-7.5 3.9-.6 6.9-3.6 7.5-7.5z"
    />
  ),
  '⌕': (
    <g {...line}>
      <circle cx="8.5" cy="8.5" r="5" />
      <path d="M12.3 12.3l4.7 4.7" />
    </g>
  ),
  '▤': (
    <g {...line}>
      <path d="M2.8 5.5c0-.9.7-1.6 1.6-1.6h3.4l1.8 2h6c.9 0 1.6.7 1.6 1.6v7.4c0 .9-.7 1.6-1.6 1.6H4.4c-.9 0-1.6-.7-1.6-1.6z" />
      <path d="M6 10.5h8M6 13.2h5" />
    </g>
  ),
  '≡': <path {...line} d="M3.5 5.5h13M3.5 10h13M3.5 14.5h9" />,
  '⧉': (
    <g {...line}>
      <rect x="3" y="3" width="10" height="10" rx="2" />
      <path d="M7 17h8a2 2 0 0 0 2-2V7" />
    </g>
  ),
  '↺': (
    <g {...line}>
      <path d="M4.2 8.2A6.5 6.5 0 1 1 4 12" />
      <path d="M3.5 3.8v4.6h4.6" />
    </g>
  ),
  '⚙': (
    <g {...line}>
      <circle cx="10" cy="10" r="2.6" />
      <path d="M10 2.5v2.3M10 15.2v2.3M2.5 10h2.3M15.2 10h2.3M4.7 4.7l1.6 1.6M13.7 13.7l1.6 1.6M4.7 15.3l1.6-1.6M13.7 6.3l1.6-1.6" />
      <circle cx="10" cy="10" r="5.3" />
    </g>
  ),
  'ⓘ': (
    <g {...line}>
      <circle cx="10" cy="10" r="7.5" />
      <path d="M10 9v5" />
      <circle cx="10" cy="6.2" r=".4" fill="currentColor" />
    </g>
  ),
  '◎': (
    <g {...line}>
      <circle cx="10" cy="10" r="7.5" />
      <circle cx="10" cy="10" r="3.5" />
    </g>
  ),
  '⛨': (
    <g {...line}>
      <path d="M10 2.5l6.2 2.4v4.6c0 4-2.7 6.8-6.2 8-3.5-1.2-6.2-4-6.2-8V4.9z" />
      <path d="M10 6.5v7M6.8 9.8h6.4" />
    </g>
  ),
  // A file and a folder, as the preview lists them.
  '▢': (
    <g {...line}>
      <path d="M5 2.8h6.2l3.8 3.8v10.6H5z" />
      <path d="M11 2.8v4h4" />
    </g>
  ),
  '▰': (
    <path
      {...line}
      d="M2.8 5.5c0-.9.7-1.6 1.6-1.6h3.4l1.8 2h6c.9 0 1.6.7 1.6 1.6v7.4c0 .9-.7 1.6-1.6 1.6H4.4c-.9 0-1.6-.7-1.6-1.6z"
    />
  ),
  '⌂': (
    <g {...line}>
      <path d="M3 9.3L10 3.5l7 5.8" />
      <path d="M5 8v8.5h10V8" />
      <path d="M8.5 16.5v-4.2h3v4.2" />
    </g>
  ),
};

export function Icon({ symbol, size = 20 }: { symbol: string; size?: number }) {
  const drawing = DRAWINGS[symbol];
  if (!drawing) return <span aria-hidden="true">{symbol}</span>;
  return (
    <svg class="icon" viewBox="0 0 20 20" width={size} height={size} aria-hidden="true" focusable="false">
      {drawing}
    </svg>
  );
}
