// Stufenform's equation files as the Stufenform page and the Lupe's tab
// Gleichungssysteme offer them: the examples bundled with the site, and how
// much of a file opened is read.

// The example files, bundled with the site, by name.
export const kBeispieldateien = Object.entries(
  import.meta.glob('../../stufenform/examples/*.dat', { query: '?url', import: 'default', eager: true }) as Record<
    string,
    string
  >,
)
  .map(([pfad, adresse]) => ({ name: pfad.slice(pfad.lastIndexOf('/') + 1), adresse }))
  .sort((a, b) => a.name.localeCompare(b.name));

// The reader refuses files above 1 MiB; one byte more is enough for it to
// tell, so a huge file is never copied whole into the module.
export const kMaxLesen = (1 << 20) + 1;
